// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window and the secondary windows give each other, so that neither knows
// the other's class: a secondary window is given the parts of the main window it works
// with and reports what the user asks for through its signals (the program connects them
// to the main window's handlers, which decide); the main window calls the panels through
// these small interfaces.
#pragma once

#include <string>

class QMenu;
class QWidget;

namespace kc {

// The parts of the main window a secondary window works with.
struct TMainParts {
  QWidget& Window;  // placed beside, given the keyboard back
  QMenu& Menu;      // the pop-up menu every window opens on a right-click
};

// How the variables panel writes values: integers below 2^64 in magnitude with every
// digit ("Точные целые"), or the engine's 15-digit text; the digits in groups with
// GroupSeparator (UTF-8) between them, or not grouped (empty).
struct TNumberForm {
  bool ExactIntegers = false;
  std::string GroupSeparator;
};

// The variables panel as the main window sees it.
class IVarPanel {
 public:
  virtual ~IVarPanel() = default;
  // How values are written from now on (the panel is refilled).
  virtual void SetNumberForm(const TNumberForm&) {}
  // Refills the panel from the engine's variable table.
  virtual void UpdateIt() = 0;
  // Repaints the panel's window (after each key in Edit1 and each submission).
  virtual void Repaint() = 0;
  // The panel's window, whose placement is saved with the settings.
  virtual QWidget* Window() = 0;
};

// The bit view as the main window sees it.
class IBitView {
 public:
  virtual ~IBitView() = default;
  // The log line to show is row (-1 for none); changed: the log's lines changed since the
  // last call, so the same row may hold another line.
  virtual void ShowRow(int row, bool changed) = 0;
  // Stores the window's placement and visibility (when the settings are saved); false
  // when keshcalc.conf could not be written.
  virtual bool SavePlacement() = 0;
  // The window and its visibility flag, for the menu command.
  virtual QWidget* Window() = 0;
  virtual bool& Shown() = 0;
};

}  // namespace kc
