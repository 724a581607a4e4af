// The shared steps of the secondary windows on the toolkit.
#include "panel_window.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "kcalc.h"
#include "window_placement.h"

namespace kc {

void PlacePanel(QWidget& panel, const TFormPlacement& p, bool fixedSize, bool shown) {
  SetOuterPlacement(panel, p);
  if (fixedSize) panel.setFixedSize(panel.size());
  if (p.Maximized) panel.setWindowState(panel.windowState() | Qt::WindowMaximized);
  if (shown) panel.show();
  else panel.hide();
}

void ShareMainMenu(QWidget& w, TKCalc& main) {
  w.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&w, &QWidget::customContextMenuRequested, &w,
                   [&w, &main](const QPoint& pos) { main.PopupMenu1()->popup(w.mapToGlobal(pos)); });
}

void FocusMainWindow(TKCalc& main) {
  if (main.isEnabled()) main.activateWindow();
}

QString FirstChars(const QString& text, qsizetype n) {
  if (text.size() <= n) return text;
  QString part = text.left(n);
  if (!part.isEmpty() && part.back().isHighSurrogate()) part.chop(1);
  return part;
}

void PanelHidden(TKCalc& main, bool& shownFlag, TMenuItem item) {
  shownFlag = false;
  main.MenuItem(item).setChecked(false);
}

}  // namespace kc
