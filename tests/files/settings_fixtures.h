// SPDX-License-Identifier: GPL-3.0-or-later
// Hand-written settings files: the defaults as the program writes them on a first
// start, and a file with every field distinct. Shared by the record and window tests.
#pragma once

#include "files/settings_record.h"

namespace kc::fixtures {

// The designed font: colour system 8, height -11, "ms sans serif", 8 pt, no style.
#define DESIGNED_FONT                                                                        \
  0x08, 0x00, 0x00, 0x80, /* Color */ 0, 0, 0, 0, /* reserved */ 0xF5, 0xFF, 0xFF, 0xFF,      \
      /* Height -11 */ 13, 'm', 's', ' ', 's', 'a', 'n', 's', ' ', 's', 'e', 'r', 'i', 'f', 0, \
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, /* Name */ 0, 0, 0, 0,          \
      0, /* reserved */ 8, 0, 0, 0, /* Size */ 0 /* Style */

inline constexpr TSettingsImage kDefaults = {
    DESIGNED_FONT,                                   // InputFont, 0
    DESIGNED_FONT,                                   // LogFont, 55
    0x05, 0x00, 0x00, 0x80,                          // InputColor, 110: system 5
    0x0F, 0x00, 0x00, 0x80,                          // WindowColor, 114: system 15
    0x05, 0x00, 0x00, 0x80,                          // LogColor, 118: system 5
    0, 0, 0, 0, 0, 0, 0, 0, 200, 0, 0, 0, 0x90, 0x01, 0, 0, 0,  // main: Y 0, X 0, H 200, W 400
    0, 0, 0, 0, 0x90, 0x01, 0, 0, 200, 0, 0, 0, 200, 0, 0, 0, 0,  // variables: Y 0, X 400, 200 x 200
    200, 0, 0, 0, 0, 0, 0, 0, 232, 0, 0, 0, 0x37, 0x01, 0, 0, 0,  // buttons: Y 200, X 0, H 232, W 311
    0, 0, 1, 0, 0, 0, 0, 0, 0,                       // flags 173..181: only AutoSaveSettings
    2, 0,                                            // AnswerBase Dec, UserBase none
};

// A file written by hand with every field distinct, bytes in the reserved places and
// after the face names, negative numbers and every flag on.
inline constexpr TSettingsImage kCustom = {
    // InputFont: colour 0x00332211, reserved AA BB CC DD, height -16, "Arial" with a tail, reserved, 12 pt, bold+italic
    0x11, 0x22, 0x33, 0x00, 0xAA, 0xBB, 0xCC, 0xDD, 0xF0, 0xFF, 0xFF, 0xFF, 5, 'A', 'r', 'i', 'a', 'l', 'x', 'y', 'z',
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x7F,
    1, 2, 3, 4, 5, 12, 0, 0, 0, 0x03,
    // LogFont: system 8, height 20 (cell), 32-character name, size 15, underline+strike-out
    0x08, 0, 0, 0x80, 0, 0, 0, 0, 20, 0, 0, 0, 32, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N',
    'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '0', '1', '2', '3', '4', '5', 0, 0, 0, 0, 9,
    15, 0, 0, 0, 0x0C,
    0x00, 0x00, 0xFF, 0x00,  // InputColor: blue
    0x0F, 0x00, 0x00, 0x80,  // WindowColor: system 15
    0x00, 0xFF, 0x00, 0x00,  // LogColor: green
    0xF6, 0xFF, 0xFF, 0xFF, 0x9C, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0, 0, 0x20, 0x03, 0, 0, 1,  // main: Y -10, X -100, 300 x 800, maximized
    1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 0,  // variables: Y 1, X 2, H 3, W 4
    0x10, 0x27, 0, 0, 0x20, 0x4E, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0, 0,  // buttons: Y 10000, X 20000, H 5, W 6
    1, 1, 1, 1, 1, 1, 1, 1, 1,  // every flag on
    4, 7,                       // user base 7, answers in it
};

#undef DESIGNED_FONT

}  // namespace kc::fixtures
