// SPDX-License-Identifier: GPL-3.0-or-later
// Answering a real modal dialog from inside its own event loop, with a bound: as soon as a
// dialog of the wanted type is the active modal widget, the answer runs on it, once. A
// dialog that is still open when the bound is reached (the answer did not close it, or
// it never came) is rejected, so that the test goes on to its failure instead of waiting
// until the time-out of ctest.
#pragma once

#include <functional>
#include <utility>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace kc {

template <typename TDialog>
class TModalDriver {
 public:
  // The bound is ten times longer under Valgrind, which runs the toolkit that much slower.
  explicit TModalDriver(std::function<void(TDialog&)> answer, int boundSeconds = 30)
      : answer_(std::move(answer)),
        deadline_(boundSeconds * 1000 * (qEnvironmentVariableIsSet("KC_UNDER_VALGRIND") ? 10 : 1)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(10);
  }

  // The answer has run on a dialog.
  bool Answered() const { return answered_; }
  // The bound was reached with a modal dialog open, which was then rejected.
  bool TimedOut() const { return timedOut_; }

 private:
  void Poll() {
    if (!answered_) {
      if (auto* dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget())) {
        answered_ = true;
        dialog_ = dialog;
        answer_(*dialog);
        return;
      }
    } else if (!dialog_ || !dialog_->isVisible()) {
      poll_.stop();  // answered and closed
      return;
    }
    if (!deadline_.hasExpired()) return;
    poll_.stop();
    timedOut_ = true;
    while (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
  }

  std::function<void(TDialog&)> answer_;
  QDeadlineTimer deadline_;
  QTimer poll_;
  QPointer<TDialog> dialog_;
  bool answered_ = false;
  bool timedOut_ = false;
};

}  // namespace kc
