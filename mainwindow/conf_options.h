// SPDX-License-Identifier: GPL-3.0-or-later
// The options kept in "keshcalc.conf" beside the settings record: those that came after
// the record's 184 bytes were fixed. An INI file read through the toolkit's settings
// class; one getter and one setter per option. A missing file or key gives the
// option's default, and a value that is not understood is read as the default too.
#pragma once

#include <QSettings>

#include "log_csv.h"

namespace kc {

// The bit view's placement (its outer frame's top-left) and visibility.
struct TBitViewPlacement {
  bool Known = false;  // the file held a placement
  int X = 0;
  int Y = 0;
  bool Shown = false;
};

class TConfOptions {
 public:
  // The options of the file at path (by default "keshcalc.conf" in the configuration folder).
  explicit TConfOptions(const QString& path);
  TConfOptions();

  // "Точные целые": the other bases write integer results below 2^64 exactly. Off by default.
  bool ExactIntegers() const;
  // Each setter writes the file at once; false when it could not be written.
  bool SetExactIntegers(bool on);

  // "Вид ответа при копировании". As shown by default.
  TCopyStyle CopyStyle() const;
  bool SetCopyStyle(TCopyStyle style);

  // "Сохранять лог и переменные": the log and the variables are kept for the next start.
  // On by default.
  bool KeepSession() const;
  bool SetKeepSession(bool on);

  // Group "BitView": hidden and placed beside the main window by default.
  TBitViewPlacement BitViewPlacement() const;
  bool SetBitViewPlacement(const TBitViewPlacement& p);

 private:
  bool Write(const char* key, const QVariant& value);
  bool Sync();

  QSettings file_;
};

}  // namespace kc
