// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the settings-file reader. Any bytes (the file's first 184 are read; a
// shorter file is read as far as it goes) load into a record; the record's image must
// load back to itself; bounding must leave every size and font height in its range (a
// second bounding changes nothing), and mending the placements must keep their sizes.
#include <cstddef>
#include <cstdint>

#include "files/placement_mend.h"
#include "files/settings_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kc::TCalcSettings s{};
  const size_t n = size < kc::kSettingsSize ? size : kc::kSettingsSize;
  kc::LoadSettingsImage(s, data, n);
  const kc::TSettingsImage image = kc::SettingsToImage(s);
  kc::TCalcSettings again{};
  kc::LoadSettingsImage(again, image.data(), image.size());
  if (kc::SettingsToImage(again) != image) __builtin_trap();
  if (s.AnswerBase > 5 || (s.UserBase != 0 && (s.UserBase < 2 || s.UserBase > 36)) || s.InputFont.NameLen > 32)
    __builtin_trap();

  const kc::TWindowSize usable{1920, 1040};
  kc::BoundSettings(s, usable);
  if (kc::BoundSettings(s, usable)) __builtin_trap();
  for (const kc::TFontSettings* f : {&s.InputFont, &s.LogFont})
    if (f->Height < -kc::kFontPixelsMax || f->Height > kc::kFontPixelsMax || (f->Height > -6 && f->Height < 6 && f->Height != 0))
      __builtin_trap();

  const kc::TScreenRect screens[] = {{0, 0, 1920, 1080}, {1920, -200, 1280, 1024}};
  for (kc::TFormPlacement* p : {&s.MainPlacement, &s.VarPanelPlacement, &s.ButtonPanelPlacement}) {
    const int32_t w = p->Width, h = p->Height;
    if (w < 120 || w > usable.Width || h < 100 || h > usable.Height) __builtin_trap();
    kc::MendPlacement(*p, screens, screens[0]);
    if (p->Width != w || p->Height != h) __builtin_trap();
  }
  return 0;
}
