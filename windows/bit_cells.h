// SPDX-License-Identifier: GPL-3.0-or-later
// The bit grid as assistive technology sees it: the grid paints its cells itself, so its
// accessible object gives it 64 checkable buttons, one per bit in the order they are
// shown (bit 63 first), each named by its bit and value ("Бит 5: 1") and checked when
// the bit is set; pressing one does what a click on it does.
#pragma once

#include <cstdint>

#include <QString>

namespace kc {

class TBitGrid;

// The name of the cell of bit when it holds one (or zero).
QString BitCellName(int bit, bool one);
// Lets the toolkit give every bit grid its cells; called by the grid (later calls do nothing).
void InstallBitCells();
// Tells assistive technology that the cells of the bits set in changed were toggled.
void BitCellsToggled(TBitGrid& grid, uint64_t changed);
// Tells assistive technology that the cell of bit has the keyboard.
void BitCellFocused(TBitGrid& grid, int bit);

}  // namespace kc
