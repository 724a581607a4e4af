// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows and announcements as assistive technology sees them: an
// accessibility factory for the top-level windows of the program's own classes, and the
// announcer's notification, a child of its window's accessible object.
#include "widgets/accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QMenu>
#include <QWidget>

namespace kc {

namespace {

TAnnouncer* AnnouncerOf(QWidget* window) {
  return window ? window->findChild<TAnnouncer*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// A window of the program: the toolkit's accessible widget with the window's role, and
// the window's announcer, when it has one, as its last child.
class TWindowAccessible final : public QAccessibleWidget {
 public:
  TWindowAccessible(QWidget* window, QAccessible::Role role) : QAccessibleWidget(window, role) {}

  int childCount() const override { return QAccessibleWidget::childCount() + (AnnouncerOf(widget()) ? 1 : 0); }
  QAccessibleInterface* child(int index) const override {
    TAnnouncer* announcer = AnnouncerOf(widget());
    if (announcer && index == QAccessibleWidget::childCount()) return QAccessible::queryAccessibleInterface(announcer);
    return QAccessibleWidget::child(index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    TAnnouncer* announcer = AnnouncerOf(widget());
    if (announcer && child && child->object() == announcer) return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
  }
};

// The announcer: a notification named by the last text announced, with no place on the
// screen; it has appeared once something was announced.
class TAnnouncerAccessible final : public QAccessibleObject {
 public:
  explicit TAnnouncerAccessible(TAnnouncer* announcer) : QAccessibleObject(announcer) {}

  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(object()->parent()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QWindow* window() const override {
    QAccessibleInterface* window = parent();
    return window ? window->window() : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? static_cast<const TAnnouncer*>(object())->Text() : QString();
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = static_cast<const TAnnouncer*>(object())->Text().isEmpty();
    s.readOnly = true;
    return s;
  }
};

// Asked with the most derived class name first: a top-level window of one of the
// program's own classes (namespace kc) is a frame, or a dialog when it is a dialog
// window; everything else is left to the toolkit. Pop-ups (the menus) are left to it
// too: the toolkit's menu gives each item its name, role and state.
QAccessibleInterface* ProgramWindowFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType() || !className.startsWith(QLatin1String("kc::"))) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (!widget->isWindow() || widget->windowType() == Qt::Popup) return nullptr;
  return new TWindowAccessible(widget, widget->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
}

}  // namespace

void InstallAccessibleRoles() {
  static const bool installed = (QAccessible::installFactory(ProgramWindowFactory), true);
  (void)installed;
}

void MenuTextsChanged(QMenu& menu) {
  if (!QAccessible::isActive()) return;
  const QList<QAction*> actions = menu.actions();
  for (int i = 0; i < actions.size(); ++i) {
    for (const QAccessible::Event change : {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
      QAccessibleEvent event(&menu, change);
      event.setChild(i);
      QAccessible::updateAccessibility(&event);
    }
    if (QMenu* submenu = actions[i]->menu()) MenuTextsChanged(*submenu);
  }
}

TAnnouncer::TAnnouncer(QWidget& window) : QObject(&window) {
  setObjectName(QStringLiteral("Announcer"));
  // Registered at once, so that the toolkit never looks for a factory for this object.
  QAccessible::registerAccessibleInterface(new TAnnouncerAccessible(this));
}

void TAnnouncer::Announce(const QString& text) {
  if (text.isEmpty()) return;
  text_ = text;
  if (!QAccessible::isActive()) return;
  // Hidden, renamed and shown again: each announcement is an appearance with a new name.
  for (QAccessible::Event type : {QAccessible::ObjectHide, QAccessible::NameChanged, QAccessible::ObjectShow}) {
    QAccessibleEvent e(this, type);
    QAccessible::updateAccessibility(&e);
  }
}

}  // namespace kc
