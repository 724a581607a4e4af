// SPDX-License-Identifier: GPL-3.0-or-later
// The variables file image, field by field at fixed offsets.
#include "files/varsfile.h"

#include <bit>
#include <cstring>
#include <vector>

namespace kc {

// Converts the engine's variable count and table to and from a fixed-size byte image, and moves
// that image between memory and disk. Saving encodes the whole table and passes the image to the
// atomic writer. Loading checks the count and the name lengths before it overwrites the engine, so
// those checks must stay ahead of the copying.
static_assert(std::endian::native == std::endian::little, "the x87 value image is read in place");
static_assert(sizeof(Real) >= kVarValueSize, "an extended value has a 10-byte image");

namespace {

void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void PutU64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint64_t GetU64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

void PutEntry(uint8_t* p, const TVariable& v) {
  p[0] = v.NameLen;
  // Copies the full name field whatever NameLen says, so bytes past the name's end also survive a
  // round trip.
  std::memcpy(p + kVarNameOffset, v.Name, kNameMax);
  PutExtended(p + kVarValueOffset, v.Value);
}

void GetEntry(const uint8_t* p, TVariable& v) {
  v.NameLen = p[0];
  std::memcpy(v.Name, p + kVarNameOffset, kNameMax);
  v.Value = GetExtended(p + kVarValueOffset);
}

}  // namespace

// For 1.0 the significand is 0x8000000000000000 and the sign and exponent word 0x3FFF, so p
// receives seven zero bytes, then 80 FF 3F.
void PutExtended(uint8_t* p, Real v) {
  uint64_t significand = 0;
  uint16_t signExponent = 0;
  const auto* raw = reinterpret_cast<const unsigned char*>(&v);
  std::memcpy(&significand, raw, 8);
  std::memcpy(&signExponent, raw + 8, 2);
  PutU64(p, significand);
  PutU16(p + 8, signExponent);
}

Real GetExtended(const uint8_t* p) {
  const uint64_t significand = GetU64(p);
  const uint16_t signExponent = GetU16(p + 8);
  Real v = 0;
  auto* raw = reinterpret_cast<unsigned char*>(&v);
  // Real may be wider than ten bytes; clearing it first gives the padding a fixed content.
  std::memset(raw, 0, sizeof v);
  std::memcpy(raw, &significand, 8);
  std::memcpy(raw + 8, &signExponent, 2);
  return v;
}

void EncodeVars(const TCalcEngine& e, VarsImage& out) {
  PutU16(out.data(), GetVarCount(e));
  for (size_t i = 0; i < kVarEntries; ++i) PutEntry(out.data() + VarEntryOffset(i), e.VarTable[i]);
}

VarsLoad DecodeVars(std::span<const uint8_t> bytes, TCalcEngine& e) {
  if (bytes.size() < kVarsFileSize) return VarsLoad::TooShort;
  const uint16_t count = GetU16(bytes.data());
  if (count > kVarMax) return VarsLoad::CountTooLarge;
  // With count 2 this tests the length bytes at offsets 53 and 104, before any entry is copied.
  for (size_t i = 1; i <= count; ++i)
    if (bytes[VarEntryOffset(i)] > kNameMax) return VarsLoad::NameTooLong;
  for (size_t i = 0; i < kVarEntries; ++i) GetEntry(bytes.data() + VarEntryOffset(i), e.VarTable[i]);
  SetVarCount(e, count);
  return VarsLoad::Ok;
}

TVarsRead LoadVarsFile(const std::string& path, TCalcEngine& e, bool refuseLonger) {
  TVarsRead r;
  std::vector<uint8_t> bytes;
  r.Read = ReadFileBytes(path, kVarsFileSize, bytes);
  if (r.Read.Status == ReadStatus::Failed) return r;
  // Refusal is still Ok here and on the return above, so callers must test Loaded to learn whether
  // the engine changed.
  if (refuseLonger && r.Read.Status == ReadStatus::Longer) return r;
  r.Refusal = DecodeVars(bytes, e);
  r.Loaded = r.Refusal == VarsLoad::Ok;
  return r;
}

int SaveVarsFile(const std::string& path, const TCalcEngine& e, TPipes pipes) {
  // Needs no initial value: EncodeVars fills all 2 + 51 * 101 bytes.
  VarsImage image;
  EncodeVars(e, image);
  return SaveVarsFile(path, image, pipes);
}

int SaveVarsFile(const std::string& path, const VarsImage& image, TPipes pipes) {
  return WriteFileAtomically(path, image, pipes);
}

}  // namespace kc
