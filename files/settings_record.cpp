// SPDX-License-Identifier: GPL-3.0-or-later
// The settings record's byte layout: each field at its fixed offset, little-endian,
// no gaps. Loading takes the values as stored, bringing out-of-range ones into range.
#include "files/settings_record.h"

#include <cstring>

namespace kc {

namespace {

// Offsets inside a font (55 bytes).
constexpr size_t kFontColor = 0, kFontReserved4 = 4, kFontHeight = 8, kFontNameLen = 12, kFontName = 13,
                 kFontReserved45 = 45, kFontSize = 50, kFontStyle = 54, kFontBytes = 55;
// The 32 name bytes fill 13 to 44, so the reserved bytes start at 45 with no gap, and the single
// style byte at 54 closes the 55.
static_assert(kFontName + kFaceNameMax == kFontReserved45 && kFontStyle + 1 == kFontBytes);

// Offsets inside a placement (17 bytes).
constexpr size_t kPlaceY = 0, kPlaceX = 4, kPlaceHeight = 8, kPlaceWidth = 12, kPlaceMaximized = 16,
                 kPlaceBytes = 17;

// Offsets inside the record.
constexpr size_t kInputFont = 0, kLogFont = 55, kInputColor = 110, kWindowColor = 114, kLogColor = 118,
                 kMainPlacement = 122, kVarPanelPlacement = 139, kButtonPanelPlacement = 156;
// The second font ends at 110, and the three 4-byte colours from there end at 122, where the main
// placement starts.
static_assert(kLogFont == kInputFont + kFontBytes && kInputColor == kLogFont + kFontBytes);
static_assert(kVarPanelPlacement == kMainPlacement + kPlaceBytes);
static_assert(kButtonPanelPlacement == kVarPanelPlacement + kPlaceBytes);

// The one-byte fields from offset 173 on, in file order.
constexpr size_t kFlags = 173;
// Entry i is stored at byte 173 + i, and both saving and loading walk this table, so inserting or
// moving an entry changes what the bytes of existing files mean. AutoSaveSettings, the third
// entry, is byte 175.
constexpr bool TCalcSettings::*kFlagFields[] = {
    &TCalcSettings::AutoFocusInput, &TCalcSettings::AutoSelectExpr, &TCalcSettings::AutoSaveSettings,
    &TCalcSettings::CopiedFromLog,  &TCalcSettings::AnglesInDegrees, &TCalcSettings::ChainCalc,
    &TCalcSettings::AnswerInTitle,  &TCalcSettings::ShowVarPanel,    &TCalcSettings::ShowButtonPanel,
};
constexpr size_t kFlagCount = std::size(kFlagFields);
// The nine flags take bytes 173 to 181, which leaves 182 for the answer base and 183, the last
// byte, for the user base.
constexpr size_t kAnswerBase = kFlags + kFlagCount, kUserBase = kAnswerBase + 1;
static_assert(kFlags == kButtonPanelPlacement + kPlaceBytes && kAnswerBase == 182);
static_assert(kUserBase + 1 == kSettingsSize, "the settings record is 184 bytes");

// Shifting puts the lowest byte first whatever the machine's own byte order. Going through
// uint32_t gives negative values a fixed pattern: -11 is 0xFFFFFFF5 and is stored as F5 FF FF FF.
void PutI32(uint8_t* p, int32_t v) {
  const uint32_t u = uint32_t(v);
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(u >> (8 * i));
}

int32_t GetI32(const uint8_t* p) {
  uint32_t u = 0;
  // Each byte is widened to uint32_t before the shift, because a byte of 0x80 or more moved up by
  // 24 bits would not fit a signed int.
  for (int i = 0; i < 4; ++i) u |= uint32_t(p[i]) << (8 * i);
  return int32_t(u);
}

void PutFont(uint8_t* p, const TFontSettings& f) {
  PutI32(p + kFontColor, f.Color);
  std::memcpy(p + kFontReserved4, f.Reserved4, sizeof f.Reserved4);
  PutI32(p + kFontHeight, f.Height);
  p[kFontNameLen] = f.NameLen;
  // All 32 bytes are written, not just the first NameLen, so what lies beyond the name survives a
  // load and a save, as the reserved bytes do.
  std::memcpy(p + kFontName, f.Name, kFaceNameMax);
  std::memcpy(p + kFontReserved45, f.Reserved45, sizeof f.Reserved45);
  PutI32(p + kFontSize, f.Size);
  p[kFontStyle] = f.Style;
}

void GetFont(const uint8_t* p, TFontSettings& f) {
  f.Color = GetI32(p + kFontColor);
  std::memcpy(f.Reserved4, p + kFontReserved4, sizeof f.Reserved4);
  f.Height = GetI32(p + kFontHeight);
  // A stored length of 200 becomes 32, which keeps NameLen within the Name array.
  f.NameLen = p[kFontNameLen] <= kFaceNameMax ? p[kFontNameLen] : uint8_t(kFaceNameMax);
  std::memcpy(f.Name, p + kFontName, kFaceNameMax);
  std::memcpy(f.Reserved45, p + kFontReserved45, sizeof f.Reserved45);
  f.Size = GetI32(p + kFontSize);
  f.Style = p[kFontStyle];
}

void PutPlacement(uint8_t* p, const TFormPlacement& pl) {
  PutI32(p + kPlaceY, pl.Y);
  PutI32(p + kPlaceX, pl.X);
  PutI32(p + kPlaceHeight, pl.Height);
  PutI32(p + kPlaceWidth, pl.Width);
  p[kPlaceMaximized] = pl.Maximized ? 1 : 0;
}

void GetPlacement(const uint8_t* p, TFormPlacement& pl) {
  pl.Y = GetI32(p + kPlaceY);
  pl.X = GetI32(p + kPlaceX);
  pl.Height = GetI32(p + kPlaceHeight);
  pl.Width = GetI32(p + kPlaceWidth);
  // Any byte but 0 counts as maximized, and the next save writes it back as 1.
  pl.Maximized = p[kPlaceMaximized] != 0;
}

}  // namespace

// A 40-byte name is cut to 32. After a shorter name the tail of the previous one remains in the
// array, so readers must go by NameLen and not look for a terminating zero.
void TFontSettings::SetName(std::string_view cp1251) {
  const size_t n = cp1251.size() < size_t(kFaceNameMax) ? cp1251.size() : size_t(kFaceNameMax);
  std::memcpy(Name, cp1251.data(), n);
  NameLen = uint8_t(n);
}

TSettingsImage SettingsToImage(const TCalcSettings& s) {
  TSettingsImage img{};
  uint8_t* p = img.data();
  PutFont(p + kInputFont, s.InputFont);
  PutFont(p + kLogFont, s.LogFont);
  PutI32(p + kInputColor, s.InputColor);
  PutI32(p + kWindowColor, s.WindowColor);
  PutI32(p + kLogColor, s.LogColor);
  PutPlacement(p + kMainPlacement, s.MainPlacement);
  PutPlacement(p + kVarPanelPlacement, s.VarPanelPlacement);
  PutPlacement(p + kButtonPanelPlacement, s.ButtonPanelPlacement);
  for (size_t i = 0; i < kFlagCount; ++i) p[kFlags + i] = s.*kFlagFields[i] ? 1 : 0;
  p[kAnswerBase] = s.AnswerBase;
  p[kUserBase] = s.UserBase;
  return img;
}

void LoadSettingsImage(TCalcSettings& s, const uint8_t* bytes, size_t n) {
  // Starting from the record's present image lets a short file replace only its first n bytes.
  // With n = 100 the input font and the first 45 bytes of the log font come from the file, while
  // the colours and all that follows load back as they were. A cut inside a number mixes its low
  // bytes from the file with the old high ones.
  TSettingsImage img = SettingsToImage(s);
  std::memcpy(img.data(), bytes, n < kSettingsSize ? n : kSettingsSize);
  const uint8_t* p = img.data();
  GetFont(p + kInputFont, s.InputFont);
  GetFont(p + kLogFont, s.LogFont);
  s.InputColor = GetI32(p + kInputColor);
  s.WindowColor = GetI32(p + kWindowColor);
  s.LogColor = GetI32(p + kLogColor);
  GetPlacement(p + kMainPlacement, s.MainPlacement);
  GetPlacement(p + kVarPanelPlacement, s.VarPanelPlacement);
  GetPlacement(p + kButtonPanelPlacement, s.ButtonPanelPlacement);
  for (size_t i = 0; i < kFlagCount; ++i) s.*kFlagFields[i] = p[kFlags + i] != 0;
  // The user base is settled first because the next line tests the corrected value: 1 or 37
  // becomes 0, while 0 and 2 to 36 stay.
  s.UserBase = p[kUserBase] == 1 || p[kUserBase] > 36 ? 0 : p[kUserBase];
  // Mode 4 needs a user base. Stored bytes 4 and 16 load as they are, but 4 with a user base of 1
  // ends as answer base 2 with no user base.
  s.AnswerBase = p[kAnswerBase] > 5 || (p[kAnswerBase] == 4 && s.UserBase == 0) ? 2 : p[kAnswerBase];
}

// The reserved bytes and the name's tail are zero from the member initializers, and SetName sets
// NameLen to 13.
TFontSettings DesignedFont() {
  TFontSettings f;
  f.Color = kClWindowText;
  f.Height = -11;
  f.SetName("ms sans serif");
  f.Size = 8;
  f.Style = 0;
  return f;
}

void SetDefaultPlacements(TCalcSettings& s) {
  // The panels are derived from m after it is set, so the variables panel lands at X = 0 + 400 and
  // the button panel at Y = 0 + 200.
  TFormPlacement& m = s.MainPlacement;
  m = {.Y = 0, .X = 0, .Height = 200, .Width = 400, .Maximized = false};
  s.VarPanelPlacement = {.Y = m.Y, .X = m.X + m.Width, .Height = 200, .Width = 200, .Maximized = false};
  s.ButtonPanelPlacement = {.Y = m.Y + m.Height, .X = m.X, .Height = 232, .Width = 311, .Maximized = false};
}

// Every flag is assigned, the ones that are off too, so this also resets a record already in use.
// A new flag needs a line here as well as its table entry.
void SetDefaultOptions(TCalcSettings& s) {
  s.AutoFocusInput = false;
  s.AutoSaveSettings = true;
  s.AutoSelectExpr = false;
  s.CopiedFromLog = false;
  s.AnglesInDegrees = false;
  s.ChainCalc = false;
  s.AnswerInTitle = false;
  s.AnswerBase = 2;
  s.ShowVarPanel = false;
  s.ShowButtonPanel = false;
  s.UserBase = 0;
}

}  // namespace kc
