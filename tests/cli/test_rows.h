// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the command-line tests' case tables.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kctest {

// A table row's test name: its Name.
template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
  return info.param.Name;
}

// s repeated n times.
inline std::string Repeat(const std::string& s, size_t n) {
  std::string r;
  for (size_t i = 0; i < n; ++i) r += s;
  return r;
}

}  // namespace kctest
