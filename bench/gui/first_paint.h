// SPDX-License-Identifier: GPL-3.0-or-later
// For the start-up benchmark's child processes: once a window has painted for the first
// time, write one byte to standard output and end the process at once.
#pragma once

#include <unistd.h>

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

namespace kc::bench {

class TFirstPaintSignal : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Queued, so that it runs once this paint has been drawn and flushed.
      QMetaObject::invokeMethod(
          this,
          [] {
            const char byte = 'p';
            (void)!write(STDOUT_FILENO, &byte, 1);
            _exit(0);
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  bool seen_ = false;
};

// Signals the first paint of w.
inline void SignalFirstPaint(QWidget& w) { w.installEventFilter(new TFirstPaintSignal(&w)); }

}  // namespace kc::bench
