// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the expression engine. The first three bytes choose the answer mode, the
// angle unit with exact integers or not, and the user base; the rest is split at line
// feeds into expressions of up to 255 bytes, evaluated in one engine so that
// declarations carry over. Each outcome becomes the end of its log line in the chosen mode.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/answer.h"
#include "engine/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint8_t answerBase = data[0] % 8;  // 6 and 7: out of range, as a damaged settings file could give
  const bool degrees = data[1] & 1;
  const bool exact = data[1] & 2;
  const uint16_t userBase = data[2] % 40;
  static auto engine = std::make_unique<kc::TCalcEngine>();
  *engine = kc::TCalcEngine{};
  kc::EngineInit(*engine);
  kc::SetUserBase(*engine, userBase);

  std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
  for (int count = 0; count < 16; ++count) {
    const size_t end = rest.find('\n');
    std::string_view text = rest.substr(0, end);
    if (text.size() > 255) text = text.substr(0, 255);
    kc::CalcExpression(*engine, text, degrees);
    if (engine->CalcStatus >= kc::kStatusCount || engine->VarCount > 100) __builtin_trap();
    kc::ShortString answer;
    std::string tail;
    kc::Real value = 0;
    const kc::Real* exactValue = exact && kc::ResultValue(*engine, value) ? &value : nullptr;
    kc::LogLineTail(engine->CalcStatus, engine->ResultText.View(), answerBase, userBase, answer, tail, exactValue);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return 0;
}
