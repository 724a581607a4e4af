// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the program from outside as the main window's close box ends it: SIGTERM,
// SIGHUP, SIGINT (Ctrl+C in its terminal) and SIGQUIT close the main window (which saves the settings when auto-save is on) and the
// program exits with 0; when the toolkit ends the process because the display
// connection is lost (the X server or the Wayland compositor has gone), the main
// window's close handler still runs first.
#pragma once

#include <QObject>

class QWidget;

namespace kc {

// Catches SIGTERM, SIGHUP, SIGINT and SIGQUIT from now on, except those the program was
// started with ignored: each is written into a pipe for the event loop to act on (a
// signal that arrives before the loop runs is acted on once it does).
void CatchTerminationSignals();

// While it exists, a caught signal closes mainWindow, and an exit of the process from
// within the event loop (the toolkit's, on a lost display) closes it first.
class TTermination : public QObject {
 public:
  explicit TTermination(QWidget& mainWindow);
  ~TTermination() override;
  // A caught signal has closed the main window.
  bool Ended() const { return ended_; }

 private:
  void SignalArrived();
  QWidget& mainWindow_;
  bool ended_ = false;
};

}  // namespace kc
