// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up in its fixed order. The engine and the settings record are the program's
// single instances; the main window loads the settings while it is created, so every
// window created after it finds them filled.
#include "app/program.h"

#include <clocale>
#include <cstdio>
#include <memory>

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include "windows/about.h"
#include "widgets/accessibility.h"
#include "widgets/dialogs.h"
#include "engine/engine.h"
#include "windows/help.h"
#include "mainwindow/kcalc.h"
#include "files/names.h"
#include "app/instance_link.h"
#include "app/program_icon.h"
#include "app/secondary_windows.h"
#include "mainwindow/session_store.h"
#include "files/conf_options.h"
#include "files/settings_record.h"
#include "app/termination.h"
#include "widgets/program_language.h"
#include "widgets/window_manager.h"
#include "files/user_folders.h"

namespace kc {

namespace {

constexpr char kProgramName[] = "keshcalc";

// Ends the event loop once the main window has closed, whichever other windows are still
// open (the main window's close handler has saved the settings by then).
class TQuitWhenClosed : public QObject {
 public:
  explicit TQuitWhenClosed(QWidget& mainWindow) { mainWindow.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Close) QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return false;
  }
};

// The toolkit's own settings (the file dialog's folder and view, the colour dialog's
// colours) go into the program's configuration folder, beside its other files, instead
// of a file shared by every program of the toolkit. The toolkit takes the folder as text:
// a folder whose name is no text in the locale's encoding would turn into another folder,
// so the toolkit keeps its own place then. A shared folder of portable use is left out
// (ToolkitSettingsFolder): the toolkit writes through a link planted in its file's place.
void KeepToolkitSettingsInConfigFolder() {
  const std::optional<std::string> chosen = ToolkitSettingsFolder();
  if (!chosen) return;
  const std::string& folder = *chosen;
  // Made as the program makes its folders (mode 0700), not by the toolkit.
  if (folder != UserFolders().Config) MakeFolderFor(folder + "/QtProject.conf");
  const QString path = folder.empty() ? QDir::currentPath() : QFile::decodeName(folder.c_str());
  if (!folder.empty() && QFile::encodeName(path).toStdString() != folder) return;
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, path);
}

// Tells the session store once the main window has painted for the first time (queued,
// so that the whole paint is over): the restored lines have been laid out and shown.
class TRestoreShownOnPaint : public QObject {
 public:
  TRestoreShownOnPaint(QWidget& mainWindow, TSessionStore& session) : session_(session) {
    mainWindow.installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QMetaObject::invokeMethod(&session_, &TSessionStore::RestoreShown, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  TSessionStore& session_;
};

// The startup notification id (X11) or activation token (Wayland) the launcher gave
// this start, if any.
QByteArray LaunchStartupId() {
  for (const char* name : {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"})
    if (const QByteArray id = qgetenv(name); !id.isEmpty()) return id;
  return {};
}

// The windows, the session and the event loop; returns the loop's exit code once they are
// all closed, saved and destroyed.
int RunWindows(QApplication& app, TInstanceServer& instance, TCalcEngine& engine, TCalcSettings& settings,
               const std::function<void(TKCalc&)>& beforeLoop);

}  // namespace

int RunProgram(int argc, char** argv, const std::function<void(TKCalc&)>& beforeLoop, TStart start) {
  // SIGTERM, SIGHUP, SIGINT and SIGQUIT end the program as the close box does, from the very start on.
  CatchTerminationSignals();
  // The folders of the settings and the session: the current one in portable use.
  UseUserFolders();
  // One calculator per state folder: a start while one runs asks it to come to the front
  // and ends, before the toolkit connects to the display (whose platform would take the
  // launch's startup id for itself).
  TInstanceServer instance;
  const TInstanceServer::TClaim claim = instance.Listen(InstanceSocketPath(UserFolders().State));
  const QByteArray startupId = LaunchStartupId();
  if (claim == TInstanceServer::TClaim::AnotherRuns && start == TStart::SummonRunning &&
      SummonRunning(InstanceSocketPath(UserFolders().State), startupId.toStdString()))
    return 0;
  // Modules: the engine's tables and an empty variable table.
  auto engine = std::make_unique<TCalcEngine>();
  EngineInit(*engine);
  TCalcSettings settings{};

  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // "." separates decimals in every number text
  KeepToolkitSettingsInConfigFolder();
  // The language chosen in the menu ("Язык"), by default the environment's; in Russian
  // the standard dialogs speak Russian too.
  SetProgramLanguage(LanguageOfChoice(TConfOptions().Language()));
  // The program's name, without a version, as the window system and the accessibility bus
  // know it: the class of its windows (WM_CLASS "keshcalc", "keshcalc", which docks and
  // task bars match to the desktop entry's StartupWMClass) and the application a screen
  // reader names. It is the application's name, not a display name, so that the window
  // system shows each window's own caption unchanged.
  QApplication::setApplicationName(QString::fromLatin1(kProgramName));
  QApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
  QApplication::setWindowIcon(ProgramIcon());
  // Screen readers see the windows as frames and dialogs.
  InstallAccessibleRoles();

  const int code = RunWindows(app, instance, *engine, settings, beforeLoop);
  // Qt 6.4's Wayland platform can deadlock, or crash, tearing its display down at the very
  // end (its display waits for its event thread, which waits in wl_display_read_events).
  // Everything of the program's own is closed, saved and destroyed by now: on Wayland the
  // process ends here instead of running that teardown.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    std::fflush(nullptr);
    ::_exit(code);
  }
  return code;
}

namespace {

int RunWindows(QApplication& app, TInstanceServer& instance, TCalcEngine& engine, TCalcSettings& settings,
               const std::function<void(TKCalc&)>& beforeLoop) {
  TQtDialogs dialogs;
  TKCalc KCalc(engine, settings, dialogs);
  TTermination termination(KCalc);
  // Each window runs its creation handler as it is created and plugs into KCalc.
  TSecondaryWindows windows(KCalc);
  // The help window (which reads "Help.txt" and reports a missing one before the main
  // window is shown) and the About window, last.
  THelpF HelpF(KCalc, dialogs);
  TAboutF AboutF;
  KCalc.SetHelpWindow(&HelpF);
  KCalc.SetAboutWindow(&AboutF);
  // The log and the variables of the last session, into the windows made above.
  TSessionStore& session = KCalc.KeepSession(StateFile(kSessionLogName), StateFile(kSessionVarsName));
  session.Restore();
  TRestoreShownOnPaint restoreShown(KCalc, session);
  TQuitWhenClosed quitWhenClosed(KCalc);

  // A signal during a start-up message has closed the main window already.
  if (termination.Ended()) return 0;
  if (beforeLoop) beforeLoop(KCalc);
  QObject::connect(&instance, &TInstanceServer::Summoned, &KCalc,
                   [&KCalc](const QByteArray& id) { BringToFront(KCalc, id); });
  instance.Watch();
  KCalc.show();
  return app.exec();
}

}  // namespace

}  // namespace kc
