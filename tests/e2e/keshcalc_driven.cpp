// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: the program's own start-up (RunProgram, every window as in keshcalc), driven
// from inside by a script, for window systems where no other client can send it keys (a
// headless Wayland compositor has no seat). Keys enter through the toolkit's window-system
// interface, as the platform delivers them, so shortcuts and key handlers run as for a
// real key. One step a line; each waiting step gives up after a minute (exit code 3):
//   shown NAME       wait until the top-level window NAME (object name) is shown and exposed
//   focused NAME     wait until the window system gives NAME the keyboard
//   activate NAME    make NAME the active window where the window system does not (no seat)
//   type TEXT        the characters of TEXT as key presses to the active window
//   key KEYS         one key press, e.g. Return, Tab, Ctrl+Shift+C
//   choose ITEM      the main window's menu item ITEM (object name), as a click on it
//   close NAME       close NAME as its close box does
//   touch PATH       create the file PATH;   wait-file PATH   wait until it exists
//   wait-log PATH LINE  wait until the log holds LINE, then append the time (nanoseconds
//                    since the epoch) to PATH
//   wait-var LINE    wait until the variables panel lists LINE ("T=5")
//   report PATH      append the state to PATH: "window NAME shown|hidden WIDTHxHEIGHT" (the
//                    client area), "var LINE" (the variables panel), "enabled N44 0|1"
//                    ("Выровнять"), "edit TEXT" (the input line), "log LINE"
// The program ends as usual once its main window has closed.
//   keshcalc_driven SCRIPT
#include <cstdio>
#include <ctime>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QKeySequence>
#include <QListWidget>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include "widgets/edit_field.h"
#include "mainwindow/kcalc.h"
#include "mainwindow/log_view.h"
#include "app/program.h"

namespace {

constexpr int kStepBoundMs = 60000;

QWidget* TopLevel(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return w;
  return nullptr;
}

bool Shown(const QString& name) {
  const QWidget* w = TopLevel(name);
  return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

QWindow* KeyTarget(kc::TKCalc& main) {
  QWidget* active = QApplication::activeWindow();
  return (active ? active : &main)->windowHandle();
}

// Runs the script's steps one by one from the event loop (so that they go on inside the
// nested loops of modal dialogs too), each waiting step polled until its bound.
class TScript : public QObject {
 public:
  TScript(kc::TKCalc& main, QStringList steps) : QObject(&main), main_(main), steps_(std::move(steps)) {
    connect(&tick_, &QTimer::timeout, this, [this] { Step(); });
    tick_.start(20);
  }

 private:
  void Step() {
    if (next_ >= steps_.size()) {
      tick_.stop();
      return;
    }
    const QString& line = steps_[next_];
    const QString verb = line.section(' ', 0, 0), arg = line.section(' ', 1);
    bool done = true;
    if (verb == "shown") done = Shown(arg);
    else if (verb == "focused") done = TopLevel(arg) && QGuiApplication::focusWindow() == TopLevel(arg)->windowHandle();
    else if (verb == "wait-file") done = QFile::exists(arg);
    else if (verb == "wait-log") done = LogHolds(arg.section(' ', 0, 0), arg.section(' ', 1));
    else if (verb == "wait-var") done = VarsHold(arg);
    else if (verb == "activate") Activate(arg);
    else if (verb == "type") Type(arg);
    else if (verb == "key") Key(arg);
    else if (verb == "choose") Choose(arg);
    else if (verb == "close") Close(arg);
    else if (verb == "touch") QFile(arg).open(QIODevice::WriteOnly);
    else if (verb == "report") Report(arg);
    else if (!verb.isEmpty()) Fail("unknown step");
    if (!done) {
      if (deadline_.hasExpired()) Fail("gave up waiting");
      return;
    }
    ++next_;
    deadline_.setRemainingTime(kStepBoundMs);
  }

  void Fail(const char* why) {
    std::fprintf(stderr, "keshcalc_driven: %s at step %lld: %s\n", why, static_cast<long long>(next_ + 1),
                 qPrintable(steps_[next_]));
    std::fflush(stderr);
    std::_Exit(3);
  }

  bool LogHolds(const QString& path, const QString& line) {
    for (int row = main_.Log()->Count() - 1; row >= 0; --row) {
      if (main_.Log()->Line(row) != line) continue;
      timespec now{};
      clock_gettime(CLOCK_REALTIME, &now);
      QFile file(path);
      if (!file.open(QIODevice::Append | QIODevice::Text)) Fail("cannot write the time");
      file.write(QByteArray::number(qint64(now.tv_sec) * 1000000000 + now.tv_nsec) + '\n');
      return true;
    }
    return false;
  }

  bool VarsHold(const QString& line) {
    if (const QWidget* vars = TopLevel(QStringLiteral("VarF")))
      if (const auto* list = vars->findChild<QListWidget*>())
        for (int row = 0; row < list->count(); ++row)
          if (list->item(row)->text() == line) return true;
    return false;
  }

  void Activate(const QString& name) {
    QWidget* w = TopLevel(name);
    if (!w) Fail("no such window");
    w->activateWindow();
    if (QApplication::activeWindow() != w) QApplication::setActiveWindow(w);  // no seat, no activation
  }

  void Type(const QString& text) {
    for (const QChar c : text) QTest::keyClick(KeyTarget(main_), c.toLatin1());
  }

  void Key(const QString& keys) {
    const QKeySequence sequence = QKeySequence::fromString(keys, QKeySequence::PortableText);
    if (sequence.isEmpty()) Fail("no such key");
    const QKeyCombination k = sequence[0];
    QTest::keyClick(KeyTarget(main_), k.key(), k.keyboardModifiers());
  }

  void Choose(const QString& item) {
    auto* action = main_.findChild<QAction*>(item);
    if (!action) Fail("no such menu item");
    // From the event loop, not from within this step: a command that opens a modal dialog
    // runs its loop there, and the script's timer goes on ticking inside it.
    QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
  }

  void Close(const QString& name) {
    QWidget* w = TopLevel(name);
    if (!w) Fail("no such window");
    w->close();
  }

  void Report(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text)) Fail("cannot write the report");
    QTextStream out(&file);
    for (const char* name : {"KCalc", "VarF", "ButtF", "BitViewF", "InputForm", "HelpF"})
      if (const QWidget* w = TopLevel(QLatin1String(name)))
        out << "window " << name << (w->isVisible() ? " shown " : " hidden ") << w->width() << 'x' << w->height()
            << '\n';
    if (const QWidget* vars = TopLevel(QStringLiteral("VarF")))
      if (const auto* list = vars->findChild<QListWidget*>())
        for (int row = 0; row < list->count(); ++row) out << "var " << list->item(row)->text() << '\n';
    out << "enabled N44 " << int(main_.findChild<QAction*>("N44")->isEnabled()) << '\n';
    out << "edit " << main_.Edit1()->text() << '\n';
    for (int row = 0; row < main_.Log()->Count(); ++row) out << "log " << main_.Log()->Line(row) << '\n';
  }

  kc::TKCalc& main_;
  QStringList steps_;
  qsizetype next_ = 0;
  QTimer tick_;
  QDeadlineTimer deadline_{kStepBoundMs};
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: keshcalc_driven SCRIPT\n");
    return 2;
  }
  QFile script(QString::fromLocal8Bit(argv[1]));
  if (!script.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "keshcalc_driven: cannot read %s\n", argv[1]);
    return 2;
  }
  const QStringList steps = QString::fromUtf8(script.readAll()).split('\n');
  int one = 1;
  return kc::RunProgram(one, argv, [&steps](kc::TKCalc& main) { new TScript(main, steps); });
}
