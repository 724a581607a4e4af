// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh engine per test, with helpers to run expressions and read the outcome.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_internal.h"

namespace kc::test {

class EngineTest {
 public:
  EngineTest() : engine_(std::make_unique<TCalcEngine>()) { EngineInit(*engine_); }

  TCalcEngine& E() { return *engine_; }

  // Runs one expression; returns its status.
  uint16_t Calc(std::string_view text, bool degrees = false) {
    CalcExpression(*engine_, text, degrees);
    return engine_->CalcStatus;
  }

  // Runs expressions that must all succeed or declare/assign (setup steps).
  void Prelude(const std::vector<std::string>& texts) {
    for (const auto& t : texts) {
      const uint16_t s = Calc(t);
      ASSERT_TRUE(s == stOk || s == stDeclared || s == stAssigned) << t << " gave " << s;
    }
  }

  std::string Result() const { return std::string(engine_->ResultText.View()); }

 private:
  std::unique_ptr<TCalcEngine> engine_;
};

}  // namespace kc::test
