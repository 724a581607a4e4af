// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's entry: start-up, CalcExpression and the accessors for the other parts.
#include <ctime>

#include "engine/core.h"

namespace kc {

namespace {

// Single-byte upper-casing in Windows-1251: a..z and а..я; everything else stays.
constexpr std::array<char, 256> MakeUpper() {
  std::array<char, 256> t{};
  for (unsigned c = 0; c < 256; ++c) {
    unsigned u = c;
    if ((c >= 'a' && c <= 'z') || c >= 0xE0) u = c - 0x20;
    t[c] = static_cast<char>(u);
  }
  return t;
}
constexpr std::array<char, 256> kUpper = MakeUpper();

}  // namespace

void EngineInit(TCalcEngine& e) {
  e.VarCount = 0;
  e.Core.CommittedVarCount = 0;
  e.Core.UserBase = 0;
  e.Core.AnglesInDegrees = true;
  e.CalcStatus = stOk;
  e.ResultText.Clear();
}

void CalcExpression(TCalcEngine& e, std::string_view text, bool anglesInDegrees) {
  TCalcCore& c = e.Core;
  c.AnglesInDegrees = anglesInDegrees;
  const size_t n = text.size() < size_t(kTextMax) ? text.size() : size_t(kTextMax);
  for (size_t i = 0; i < n; ++i) c.Text[i + 1] = kUpper[static_cast<unsigned char>(text[i])];
  c.Text[n + 1] = kEndMarker;
  ParseExpression(e);
}

bool ResultValue(const TCalcEngine& e, Real& out) {
  const TCalcCore& c = e.Core;
  // An answer leaves its value alone on the operand stack.
  if (e.CalcStatus != stOk || c.StackTop != 0 || c.OpStack[0].Ref >= kPoolSize) return false;
  out = c.NumberPool[c.OpStack[0].Ref];
  return true;
}

uint16_t GetVarCount(const TCalcEngine& e) { return e.VarCount; }

void SetVarCount(TCalcEngine& e, uint16_t count) {
  if (count > kVarMax) count = kVarMax;
  e.VarCount = count;
  e.Core.CommittedVarCount = count;
}

void SetUserBase(TCalcEngine& e, uint16_t base) { e.Core.UserBase = base; }

uint32_t SystemClockMs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  const uint64_t ms = static_cast<uint64_t>(ts.tv_sec % 86400) * 1000u + static_cast<uint64_t>(ts.tv_nsec / 1000000);
  return static_cast<uint32_t>(ms);
}

}  // namespace kc
