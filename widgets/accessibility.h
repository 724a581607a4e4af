// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers are told beyond the toolkit's defaults: the program's own top-level
// windows are frames (dialogs for dialog windows) instead of anonymous fillers, their
// pop-up menus stay the toolkit's menus, and a
// window can announce a text, such as a new log line, without moving the keyboard focus
// or the screen reader's focus.
#pragma once

#include <QObject>
#include <QString>

class QMenu;
class QWidget;

namespace kc {

// Makes every top-level window of the program a frame or a dialog for assistive
// technology; call once the application object exists (later calls do nothing).
void InstallAccessibleRoles();

// Tells assistive technology that the items of menu and of its submenus have new names
// and descriptions (the language changed): the toolkit's menus tell of no change to their
// actions' texts, and a screen reader would go on reading the names it has kept.
void MenuTextsChanged(QMenu& menu);

// Qt 6.4, which the program is built with, has no announcement event, so an announcement
// is a notification that belongs to a window (a child of it for assistive technology,
// nothing on the screen): it takes the text as its name and appears again, and screen
// readers speak a notification that appears. Without an assistive technology listening
// it only keeps the text.
class TAnnouncer final : public QObject {
  Q_OBJECT
 public:
  // window must be a top-level window of the program (see InstallAccessibleRoles).
  explicit TAnnouncer(QWidget& window);

  // Announces text (an empty text is not announced).
  void Announce(const QString& text);
  // The last text announced.
  const QString& Text() const { return text_; }

 private:
  QString text_;
};

}  // namespace kc
