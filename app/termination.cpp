// SPDX-License-Identifier: GPL-3.0-or-later
// The signal bridge (SIGTERM, SIGHUP, SIGINT and SIGQUIT): the handler does nothing but write the signal's number into a pipe
// (async-signal-safe); a socket notifier on the pipe's other end closes the main window
// from the event loop. The exit hook sends the window a close event directly, without
// touching the display, since the connection to it is gone by then.
#include "app/termination.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QSocketNotifier>
#include <QWidget>

namespace kc {

namespace {

int pipeFds[2] = {-1, -1};
QWidget* windowAtExit = nullptr;

void OnSignal(int sig) {
  const int saved = errno;
  const char byte = char(sig);
  (void)!::write(pipeFds[1], &byte, 1);
  errno = saved;
}

void CloseAtExit() {
  QWidget* window = windowAtExit;
  windowAtExit = nullptr;
  if (!window) return;
  QCloseEvent close;
  QCoreApplication::sendEvent(window, &close);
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
  static bool hooked = std::atexit(CloseAtExit) == 0;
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
