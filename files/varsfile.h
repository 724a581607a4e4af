// SPDX-License-Identifier: GPL-3.0-or-later
// The variables file: the engine's variable count and its whole 101-entry table as a
// 5153-byte little-endian image (read and written with the helpers of file_io.h).
// Layout: count (u16) at 0; entry i at 2 + 51*i: name length (u8), 40 name bytes,
// 10-byte x87 extended value. Plain C++; one pair of functions loads and saves the file for
// the window, the session and the command line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/engine.h"
#include "files/file_io.h"

namespace kc {

inline constexpr size_t kVarsCountSize = 2;
inline constexpr size_t kVarEntrySize = 51;
inline constexpr size_t kVarNameOffset = 1;   // within an entry
inline constexpr size_t kVarValueOffset = 41;  // within an entry
inline constexpr size_t kVarValueSize = 10;
inline constexpr size_t kVarsFileSize = kVarsCountSize + kVarEntrySize * kVarEntries;
static_assert(kVarsFileSize == 5153, "the variables file is exactly 5153 bytes");
static_assert(kVarValueOffset + kVarValueSize == kVarEntrySize, "an entry ends with its value");

using VarsImage = std::array<uint8_t, kVarsFileSize>;

// Why a variables image was refused; Ok when it was taken over.
enum class VarsLoad : uint8_t { Ok, TooShort, CountTooLarge, NameTooLong };

// Byte offset of entry i (0..100) in the image.
constexpr size_t VarEntryOffset(size_t i) { return kVarsCountSize + kVarEntrySize * i; }

// The 10-byte little-endian x87 image of v (64-bit significand, then sign and exponent).
void PutExtended(uint8_t* p, Real v);
// The value whose 10-byte image starts at p; any bit pattern is accepted.
Real GetExtended(const uint8_t* p);

// Writes the engine's VarCount and all 101 VarTable entries into out.
void EncodeVars(const TCalcEngine& e, VarsImage& out);

// Takes a file's bytes over as the engine's table and count; bytes beyond 5153 are
// ignored. On any refusal the engine is left exactly as it was.
VarsLoad DecodeVars(std::span<const uint8_t> bytes, TCalcEngine& e);

// What loading a variables file found.
struct TVarsRead {
  bool Loaded = false;              // the engine holds the file's table now
  ReadResult Read;                  // Failed with errno: the file could not be read
  VarsLoad Refusal = VarsLoad::Ok;  // why the bytes that were read were refused
};

// Loads the variables file at path into e, the engine left as it was unless Loaded. Bytes
// beyond 5153 are ignored, or refuse the file when refuseLonger (a file of the program's
// own, which is never longer; Read.Status then says Longer).
TVarsRead LoadVarsFile(const std::string& path, TCalcEngine& e, bool refuseLonger = false);

// Replaces the file at path with e's variables (or with image) through the atomic writer
// (pipes: whether a device or a pipe at path is written into where it stands); errno, or 0
// when the whole file was written.
int SaveVarsFile(const std::string& path, const TCalcEngine& e, TPipes pipes = TPipes::Refused);
int SaveVarsFile(const std::string& path, const VarsImage& image, TPipes pipes = TPipes::Refused);

}  // namespace kc
