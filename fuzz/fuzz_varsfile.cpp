// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the variables-file reader. Any bytes either load whole or are refused
// with the engine untouched; a loaded table encodes back to the same image, and every
// loaded variable can be written as number text and used in a calculation.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/numtext.h"
#include "files/varsfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto engine = std::make_unique<kc::TCalcEngine>();
  *engine = kc::TCalcEngine{};
  kc::EngineInit(*engine);
  kc::CalcExpression(*engine, "DIM A, B", false);
  kc::VarsImage before;
  kc::EncodeVars(*engine, before);

  const kc::VarsLoad load = kc::DecodeVars({data, size}, *engine);
  kc::VarsImage after;
  kc::EncodeVars(*engine, after);
  if (load != kc::VarsLoad::Ok) {
    if (after != before) __builtin_trap();
    return 0;
  }
  if (size < kc::kVarsFileSize || std::memcmp(after.data(), data, kc::kVarsFileSize) != 0) __builtin_trap();
  if (engine->VarCount > 100) __builtin_trap();
  for (uint16_t i = 1; i <= engine->VarCount; ++i) {
    kc::ShortString text;
    kc::NumberText(engine->VarTable[i].Value, text);
    const std::string name(engine->VarTable[i].NameView());
    kc::CalcExpression(*engine, name + "*2+SIN(" + name + ")", (i & 1) != 0);
    if (engine->CalcStatus >= kc::kStatusCount) __builtin_trap();
  }
  return 0;
}
