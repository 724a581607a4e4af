// SPDX-License-Identifier: GPL-3.0-or-later
// The options kept in "keshcalc.conf" beside the settings record: those that came after
// the record's 184 bytes were fixed. An INI file ("[Group]" lines, then "Key=value"
// lines), read once through the bounded reader and written whole through the writer of
// the program's own files at every change, so that a full disk is reported and leaves the previous file as
// it was. The options are rows of one table (group, key, kind, default); one getter and
// one setter per option; a missing file or key gives the option's default, and a value
// that is not understood is read as the default too. Entries of
// other programs' versions are kept as they are.
#pragma once

#include <string>
#include <vector>

#include "engine/answer.h"  // TCopyStyle
#include "engine/word.h"

namespace kc {

// The bit view's placement (its outer frame's top-left) and visibility.
struct TBitViewPlacement {
  bool Known = false;  // the file held a placement
  int X = 0;
  int Y = 0;
  bool Shown = false;
};

// The most of keshcalc.conf that is read; the program's own entries take a few hundred bytes.
inline constexpr size_t kConfFileMax = size_t(64) << 10;

class TConfOptions {
 public:
  // Each option is a row of one table (its group, key, kind and default).
  enum class TOption : uint8_t {
    ExactIntegers, CopyStyle, KeepSession, BitViewX, BitViewY, BitViewShown, StaysOnTop, WordSize, Language,
    GroupDigits, Count
  };

  // The options of the file at path (by default "keshcalc.conf" in the configuration folder).
  explicit TConfOptions(std::string path);
  TConfOptions();
  const std::string& Path() const { return path_; }

  // "Точные целые": the other bases write integer results below 2^64 exactly. Off by default.
  bool ExactIntegers() const;
  // Each setter writes the file at once; false when it could not be written (the option
  // holds the new value all the same until the program ends).
  bool SetExactIntegers(bool on);

  // "Вид ответа при копировании". As shown by default.
  TCopyStyle CopyStyle() const;
  bool SetCopyStyle(TCopyStyle style);

  // "Слово": the word of the bitwise operators and of the other bases. Standard by default.
  TWordSize WordSize() const;
  bool SetWordSize(TWordSize word);

  // "Группы цифр": answers' digits grouped in the log and the variables panel. Off by default.
  bool GroupDigits() const;
  bool SetGroupDigits(bool on);

  // "Сохранять лог и переменные": the log and the variables are kept for the next start.
  // On by default.
  bool KeepSession() const;
  bool SetKeepSession(bool on);

  // "Поверх других окон": the main window and its panels stay above other windows. Off
  // by default.
  bool StaysOnTop() const;
  bool SetStaysOnTop(bool on);

  // "Язык": "system" (the environment's, the default) or a language's code ("ru", "en"),
  // as stored; one the program does not know is the caller's to take for "system".
  std::string Language() const;
  bool SetLanguage(const std::string& code);

  // Group "BitView": hidden and placed beside the main window by default.
  TBitViewPlacement BitViewPlacement() const;
  bool SetBitViewPlacement(const TBitViewPlacement& p);

 private:
  struct TEntry {
    std::string Group;
    std::string Key;
    std::string Value;
  };
  // The value of option, or nullptr.
  const std::string* Find(TOption option) const;
  void Put(TOption option, std::string value);
  bool Write() const;
  // A true/false option: its value, or its default when missing or not understood.
  bool Flag(TOption option) const;
  bool SetFlag(TOption option, bool on);

  std::string path_;
  std::vector<TEntry> entries_;  // in the order of the file, new ones at the end of their group
};

}  // namespace kc
