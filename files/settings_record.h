// SPDX-License-Identifier: GPL-3.0-or-later
// The settings record: every user preference of the calculator in one fixed-size record,
// and its 184-byte image, the content of the settings file. Plain C++, no Qt, so the
// byte layout is tested on its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kc {

// A toolkit colour code: 0x00BBGGRR, or 0x800000nn for the system colour nn.
using TColorCode = int32_t;
inline constexpr TColorCode kSysColorFlag = int32_t(0x80000000u);
inline constexpr TColorCode SysColor(int index) { return kSysColorFlag | index; }
inline constexpr TColorCode kClWindow = SysColor(5);      // window background
inline constexpr TColorCode kClWindowText = SysColor(8);  // window text
inline constexpr TColorCode kClBtnFace = SysColor(15);    // button face

inline constexpr int kFaceNameMax = 32;

// Font style bits.
enum : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// One font: 55 bytes in the record.
struct TFontSettings {
  TColorCode Color = 0;
  uint8_t Reserved4[4] = {};  // kept as held, never read
  int32_t Height = 0;         // negative: character height in pixels; positive: cell height
  uint8_t NameLen = 0;        // 0..32
  char Name[kFaceNameMax] = {};  // Windows-1251; bytes beyond NameLen kept as held
  uint8_t Reserved45[5] = {};
  int32_t Size = 0;  // points
  uint8_t Style = 0;

  std::string_view NameView() const { return {Name, NameLen <= kFaceNameMax ? NameLen : size_t(kFaceNameMax)}; }
  // Sets the face name, cut to its first 32 characters; the bytes after it stay as held.
  void SetName(std::string_view cp1251);
};

// One window's outer-frame placement: 17 bytes in the record.
struct TFormPlacement {
  int32_t Y = 0;
  int32_t X = 0;
  int32_t Height = 0;
  int32_t Width = 0;
  bool Maximized = false;
};

// The settings record: 184 bytes in the file.
struct TCalcSettings {
  TFontSettings InputFont;
  TFontSettings LogFont;
  TColorCode InputColor = 0;
  TColorCode WindowColor = 0;
  TColorCode LogColor = 0;
  TFormPlacement MainPlacement;
  TFormPlacement VarPanelPlacement;
  TFormPlacement ButtonPanelPlacement;
  bool AutoFocusInput = false;
  bool AutoSelectExpr = false;
  bool AutoSaveSettings = false;
  bool CopiedFromLog = false;
  bool AnglesInDegrees = false;
  bool ChainCalc = false;
  bool AnswerInTitle = false;
  bool ShowVarPanel = false;
  bool ShowButtonPanel = false;
  uint8_t AnswerBase = 0;  // 0 Bin, 1 Oct, 2 Dec, 3 Hex, 4 user base, 5 All
  uint8_t UserBase = 0;    // 0 none, else 2..36
};

inline constexpr size_t kSettingsSize = 184;
using TSettingsImage = std::array<uint8_t, kSettingsSize>;

// The record's file image, field by field (flags as 0 or 1).
TSettingsImage SettingsToImage(const TCalcSettings& s);

// Reads a file image of n bytes (n <= 184) over the record: the first n bytes come from
// the image, the others keep what the record holds. Loaded values are taken as they are,
// except that a flag byte other than 0 is on, a face-name length above 32 is 32, a user
// base of 1 or above 36 is none, and an answer base above 5 (or the user base mode
// without a user base) is Dec.
void LoadSettingsImage(TCalcSettings& s, const uint8_t* bytes, size_t n);

// The designed font of the input field and the log: "ms sans serif", 8 pt, 11 pixels.
TFontSettings DesignedFont();

// Default placements: the main window 400 x 200 at 0, 0, the variables panel to its
// right, the button panel below it; none maximized.
void SetDefaultPlacements(TCalcSettings& s);

// Default options, answer base Dec and no user base (fonts, colours and placements are
// left alone).
void SetDefaultOptions(TCalcSettings& s);

}  // namespace kc
