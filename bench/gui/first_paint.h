// SPDX-License-Identifier: GPL-3.0-or-later
// For the start-up benchmark's child processes: once a window has painted for the first
// time, write one byte to standard output (then, if asked, a short report) and end the
// process at once.
#pragma once

#include <unistd.h>

#include <functional>
#include <string>

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

namespace kc::bench {

class TFirstPaintSignal : public QObject {
 public:
  TFirstPaintSignal(QObject* parent, std::function<std::string()> report)
      : QObject(parent), report_(std::move(report)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // The report tells the state this paint shows.
      const std::string said = "p" + (report_ ? report_() : std::string());
      // Queued, so that it runs once this paint has been drawn and flushed.
      QMetaObject::invokeMethod(
          this,
          [said] {
            (void)!write(STDOUT_FILENO, said.data(), said.size());
            _exit(0);
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  std::function<std::string()> report_;
  bool seen_ = false;
};

// Signals the first paint of w; report's text, taken as the paint begins, follows the
// signal byte.
inline void SignalFirstPaint(QWidget& w, std::function<std::string()> report = {}) {
  w.installEventFilter(new TFirstPaintSignal(&w, std::move(report)));
}

}  // namespace kc::bench
