// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible objects of the bit grid and its cells, made by an accessibility factory.
// A cell's interface has no object of its own: the grid's interface makes the cells when
// they are first asked for and deletes them with itself.
#include "windows/bit_cells.h"

#include <array>

#include <QCoreApplication>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include "windows/bit_view.h"

namespace kc {

namespace {

// Presents the bit grid to assistive programs as a group of checkable buttons, one for each bit.
// BitGridFactory makes the grid's interface, whose child() makes and registers a cell when it is
// first asked for; a cell stores no bit value but reads the grid at each question. In the other
// direction, BitCellsToggled and BitCellFocused announce changes of the grid. InstallBitCells has
// to run before the grid's interface is first requested, as Qt keeps the interface it finds then.
constexpr int kBits = kBitRows * kBitsPerRow;

// Cells count in the order they are shown: bit 63 first, bit 0 last.
int BitOfCell(int index) { return kBits - 1 - index; }
// The same subtraction undoes itself: bit 60 is cell 3, and cell 3 is bit 60.
int CellOfBit(int bit) { return kBits - 1 - bit; }

// An assistive program may still ask about a cell when the grid is gone, so the answers test
// grid_, and isValid() turns false with it.
class TBitCellAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TBitCellAccessible(TBitGrid* grid, int index) : grid_(grid), bit_(BitOfCell(index)) {}

  bool isValid() const override { return grid_; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (!grid_) return {};
    if (t == QAccessible::Name) return BitCellName(bit_, One());
    if (t == QAccessible::Description) return QCoreApplication::translate("BitView", "Записать в поле ввода значение с переключённым битом");
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!grid_) return {};
    // BitRect is in the grid's own coordinates, while accessibility wants screen ones; only the
    // corner needs mapping.
    const QRect cell = grid_->BitRect(bit_);
    return {grid_->mapToGlobal(cell.topLeft()), cell.size()};
  }
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.checkable = true;
    s.focusable = true;
    s.checked = grid_ && One();
    // The keyboard focus belongs to the grid widget; its current bit decides which single cell
    // reports it.
    s.focused = grid_ && grid_->hasFocus() && grid_->CurrentBit() == bit_;
    s.invisible = !grid_ || !grid_->isVisible();
    s.disabled = !grid_ || !grid_->isEnabled();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    // The cast matters: the action interface is the second base, at another address than the
    // object's start, and a void pointer would lose that difference.
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    // A press goes out through the grid's callback; without one it does nothing.
    if (action == pressAction() && grid_ && grid_->OnBitClick) grid_->OnBitClick(bit_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // Callers test grid_ first. For the pattern 5 (binary 101), bit 2 gives 1 and bit 1 gives 0.
  bool One() const { return (grid_->Pattern() >> bit_) & 1; }

  QPointer<TBitGrid> grid_;
  int bit_;
};

class TBitGridAccessible final : public QAccessibleWidget {
 public:
  explicit TBitGridAccessible(TBitGrid* grid) : QAccessibleWidget(grid, QAccessible::Grouping) {}
  ~TBitGridAccessible() override {
    // The cells have no object whose end would remove them from Qt's registry, so they are deleted
    // here by id; an id of 0 is a cell never made.
    for (QAccessible::Id id : cells_)
      if (id) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return kBits; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= kBits) return nullptr;
    QAccessible::Id& id = cells_[size_t(index)];
    // Keeping the id makes later calls return the same interface, which the pointer comparison in
    // indexOfChild relies on.
    if (!id) id = QAccessible::registerAccessibleInterface(new TBitCellAccessible(Grid(), index));
    return QAccessible::accessibleInterface(id);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (size_t i = 0; i < cells_.size(); ++i)
      if (cells_[i] && QAccessible::accessibleInterface(cells_[i]) == child) return int(i);
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    return Grid()->hasFocus() ? child(CellOfBit(Grid()->CurrentBit())) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const int bit = Grid()->BitAt(Grid()->mapFromGlobal(QPoint(x, y)));
    return bit >= 0 ? child(CellOfBit(bit)) : nullptr;
  }

 private:
  TBitGrid* Grid() const { return static_cast<TBitGrid*>(widget()); }

  // Filled by the const child(), hence mutable.
  mutable std::array<QAccessible::Id, kBits> cells_{};
};

QAccessibleInterface* BitGridFactory(const QString& className, QObject* object) {
  // A null result leaves objects of other classes to the other factories.
  if (className != QLatin1String(TBitGrid::staticMetaObject.className())) return nullptr;
  return new TBitGridAccessible(qobject_cast<TBitGrid*>(object));
}

}  // namespace

QString BitCellName(int bit, bool one) { return QCoreApplication::translate("BitView", "Бит %1: %2").arg(bit).arg(one ? 1 : 0); }

void InstallBitCells() {
  // The static's initialiser runs once, so repeated calls add no second factory.
  static const bool installed = (QAccessible::installFactory(BitGridFactory), true);
  (void)installed;
}

void BitCellsToggled(TBitGrid& grid, uint64_t changed) {
  // Without a listening client no interfaces are made just to announce a change.
  if (!changed || !QAccessible::isActive()) return;
  QAccessibleInterface* cells = QAccessible::queryAccessibleInterface(&grid);
  if (!cells) return;
  QAccessible::State checked;
  // The event's state marks which property changed, not its new value, so it is set for cleared
  // bits too.
  checked.checked = true;
  for (int bit = 0; bit < kBits; ++bit) {
    // With changed = 5, bits 0 and 2 are announced, as cells 63 and 61.
    if (!((changed >> bit) & 1)) continue;
    QAccessibleInterface* cell = cells->child(CellOfBit(bit));
    QAccessibleStateChangeEvent state(cell, checked);
    QAccessible::updateAccessibility(&state);
    // The name contains the bit's value, so it changes together with the checked state.
    QAccessibleEvent name(cell, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
  }
}

void BitCellFocused(TBitGrid& grid, int bit) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent focus(&grid, QAccessible::Focus);
  // A cell has no object to address, so the event names the grid and the cell's index in it.
  focus.setChild(CellOfBit(bit));
  QAccessible::updateAccessibility(&focus);
}

}  // namespace kc
