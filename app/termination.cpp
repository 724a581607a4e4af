// SPDX-License-Identifier: GPL-3.0-or-later
// The signal bridge (SIGTERM, SIGHUP, SIGINT and SIGQUIT): the handler does nothing but write the signal's number into a pipe
// (async-signal-safe); a socket notifier on the pipe's other end closes the main window
// from the event loop. The exit hook sends the window a close event directly, without
// touching the display, since the connection to it is gone by then; on Wayland, where the
// toolkit ends the process without running exit hooks, its warning of the lost
// compositor does the same.
#include "app/termination.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <cstdlib>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QSocketNotifier>
#include <QSemaphore>
#include <QThread>
#include <QWidget>

namespace kc {

namespace {

int pipeFds[2] = {-1, -1};
std::atomic<QWidget*> windowAtExit{nullptr};

void OnSignal(int sig) {
  const int saved = errno;
  const char byte = char(sig);
  (void)!::write(pipeFds[1], &byte, 1);
  errno = saved;
}

// Held while the main window is closed at the end, so that a thread that finds the close
// begun waits for its end.
std::recursive_mutex closingAtExit;

void CloseAtExit() {
  const std::lock_guard closing(closingAtExit);
  QWidget* window = windowAtExit.exchange(nullptr);
  if (!window) return;
  QCloseEvent close;
  QCoreApplication::sendEvent(window, &close);
}

// The toolkit's Wayland platform ends the process with _exit(1) once the connection to
// the compositor breaks, so no exit hook runs; the warning it prints just before is the
// only moment left. Its texts, as the platform writes them:
constexpr const char* kLostWaylandConnection[] = {
    "The Wayland connection broke.",
    "The Wayland connection experienced a fatal error",
};

QtMessageHandler previousHandler = nullptr;

// Closes the main window before the toolkit ends the process. The platform's reading
// thread asks the main thread to do it and waits (at most ten seconds), or waits for the
// close that the main thread has begun; the main thread then waits for the end, so that
// nothing after the close runs on a torn-down display.
void CloseBeforeToolkitExit() {
  if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
    CloseAtExit();
    return;
  }
  if (!windowAtExit.load()) {
    const std::lock_guard closed(closingAtExit);  // a close under way ends first
    return;
  }
  static QSemaphore closed;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [] {
        CloseAtExit();
        closed.release();
        for (;;) ::pause();
      },
      Qt::QueuedConnection);
  closed.tryAcquire(1, 10000);
}

// Passes every message on; after the warning of a lost compositor, closes the main
// window as an exit does (the display is not touched).
void OnToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (previousHandler) previousHandler(type, context, text);
  if (type == QtWarningMsg && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
    for (const char* lost : kLostWaylandConnection)
      if (text.startsWith(QLatin1String(lost))) CloseBeforeToolkitExit();
}

}  // namespace

void CatchTerminationSignals() {
  if (pipeFds[0] >= 0 || ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction sa{};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (const int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    // A signal the program was started with ignored stays ignored (nohup, or a script's
    // background job, asked for that).
    struct sigaction old{};
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &sa, nullptr);
  }
}

TTermination::TTermination(QWidget& mainWindow) : mainWindow_(mainWindow) {
  static const bool hooked = [] {
    previousHandler = qInstallMessageHandler(OnToolkitMessage);
    return std::atexit(CloseAtExit) == 0;
  }();
  (void)hooked;
  windowAtExit = &mainWindow;
  if (pipeFds[0] < 0) return;
  auto* notifier = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, &TTermination::SignalArrived);
}

TTermination::~TTermination() { windowAtExit = nullptr; }

void TTermination::SignalArrived() {
  char bytes[16];
  while (::read(pipeFds[0], bytes, sizeof bytes) > 0) {
  }
  // A modal dialog (a start-up message, a file dialog) is cancelled first, so that its
  // own event loop ends; then as the close box: the close handler saves (and stops a
  // recalculation running, which keeps nothing), and the program's quit follows.
  while (QWidget* modal = QApplication::activeModalWidget()) {
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (!dialog) break;
    dialog->reject();
  }
  windowAtExit = nullptr;
  ended_ = true;
  mainWindow_.close();
}

}  // namespace kc
