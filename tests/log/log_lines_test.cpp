// SPDX-License-Identifier: GPL-3.0-or-later
// The log's lines: any sequence of appends, removals (at either end of a chunk, inside one,
// the last line of a store), whole replacements and partial replacements gives the same
// lines and values as a plain list would; searching and the file text see the same lines.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "log/log_lines.h"

namespace kc {
namespace {

struct TRefLine {
  std::string Text;
  bool Known = false;
  Real Value = 0;
};

// Lower-cases ASCII, keeping the length.
void FoldAscii(std::string_view text, std::string& out) {
  for (char c : text) out += c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

void ExpectSame(const TLogLines& log, const std::vector<TRefLine>& ref, int step) {
  ASSERT_EQ(log.Count(), ref.size()) << "step " << step;
  size_t seen = 0;
  log.ForEach(0, log.Count(), [&](size_t row, std::string_view line) {
    ASSERT_EQ(row, seen++);
    ASSERT_EQ(line, ref[row].Text) << "step " << step << " row " << row;
    ASSERT_EQ(log.Line(row), ref[row].Text);
    const TLogLines::TValue v = log.Value(row);
    ASSERT_EQ(v.Known, ref[row].Known) << "step " << step << " row " << row;
    if (v.Known) {
      ASSERT_EQ(v.Value, ref[row].Value);
    }
  });
  ASSERT_EQ(seen, ref.size());
}

TEST(LogLines, BehaveAsAPlainListUnderRandomChanges) {
  std::mt19937 random(20240);
  TLogLines log;
  std::vector<TRefLine> ref;
  int serial = 0;
  auto line = [&] {
    ++serial;
    return std::to_string(serial) + "*2=" + std::to_string(2 * serial);
  };
  for (int step = 0; step < 6000; ++step) {
    const unsigned op = random() % 100;
    if (op < 55 || ref.empty()) {
      TRefLine l{line(), random() % 2 == 0, Real(serial) / 3};
      ASSERT_TRUE(log.Append(l.Text, l.Known ? &l.Value : nullptr));
      ref.push_back(l);
    } else if (op < 90) {
      // The last line, the first one, or any: every way a chunk is cut.
      const size_t row = op < 60 ? ref.size() - 1 : op < 65 ? 0 : random() % ref.size();
      log.Remove(row);
      ref.erase(ref.begin() + ptrdiff_t(row));
    } else if (op < 93) {
      TLogText text;
      for (int i = 0, n = int(random() % 50); i < n; ++i) text.Add(line());
      ref.clear();
      for (size_t i = 0; i < text.Count(); ++i) ref.push_back({std::string(text.Line(i))});
      log.Assign(std::move(text));
    } else {
      // Lines from a row on replaced, some with values, the rest kept.
      const size_t from = random() % ref.size(), n = 1 + random() % (ref.size() - from);
      TLogText text;
      std::vector<TLogLines::TValue> values;
      for (size_t i = 0; i < n; ++i) {
        const TRefLine l{line(), i % 3 != 0, Real(i) + 0.5L};
        text.Add(l.Text);
        values.push_back({l.Known, l.Value});
        ref[from + i] = l;
      }
      log.Replace(from, std::move(text), values);
    }
    ExpectSame(log, ref, step);
  }
}

TEST(LogLines, AStoreGivesBackItsLastLine) {
  // Removing the newest line and adding another, again and again, keeps one store.
  TLogLines log;
  for (int i = 0; i < 100000; ++i) {
    log.Append("1+1=2");
    log.Remove(log.Count() - 1);
  }
  log.Append("last");
  EXPECT_EQ(log.Count(), 1u);
  EXPECT_EQ(log.Line(0), "last");
}

TEST(LogLines, ManyRemovalsInsideOneLoadedStore) {
  // Every other line of a loaded log removed: the chunks are copied back into few, and the
  // lines are still those that were kept.
  TLogText text;
  std::vector<TRefLine> ref;
  for (int i = 0; i < 20000; ++i) {
    text.Add("line " + std::to_string(i));
    if (i % 2 == 0) ref.push_back({"line " + std::to_string(i)});
  }
  TLogLines log;
  log.Assign(std::move(text));
  for (size_t row = 1; row < log.Count(); ++row) log.Remove(row);
  ExpectSame(log, ref, 0);
}

struct TFindCase {
  const char* Name;
  std::string Needle;  // folded
  size_t From;
  bool Forward;
  int64_t Row;
};

class LogLinesFind : public testing::TestWithParam<TFindCase> {};

TEST_P(LogLinesFind, AcrossChunksAndRound) {
  // Lines in a loaded store, a removal inside it and appended lines in a store of their own.
  TLogText text;
  for (const char* l : {"alpha=1", "beta=2", "GAMMA=3", "delta=4", "omega=5"}) text.Add(l);
  TLogLines log;
  log.Assign(std::move(text));
  log.Remove(1);  // alpha gamma delta omega
  log.Append("Beta=6");
  log.Append("zeta=7");  // alpha gamma delta omega Beta zeta
  const TFindCase& c = GetParam();
  EXPECT_EQ(log.Find(c.Needle, c.From, c.Forward, &FoldAscii), c.Row);
}

INSTANTIATE_TEST_SUITE_P(
    Log, LogLinesFind,
    testing::Values(TFindCase{"forward_from_the_top", "ga=", 0, true, 3},
                    TFindCase{"forward_wraps_round", "alpha", 1, true, 0},
                    TFindCase{"case_folded", "gamma", 0, true, 1},
                    TFindCase{"appended_lines", "beta", 0, true, 4},
                    TFindCase{"never_across_a_line_end", "4omega", 0, true, -1},
                    TFindCase{"backward_from_the_bottom", "=", 5, false, 5},
                    TFindCase{"backward_wraps_round", "zeta", 2, false, 5},
                    TFindCase{"nowhere", "epsilon", 3, true, -1}),
    [](const testing::TestParamInfo<TFindCase>& info) { return std::string(info.param.Name); });

TEST(LogLines, FileTextIsEveryLineInWindows1251) {
  TLogText text;
  text.Add("x=1");
  TLogLines log;
  log.Assign(std::move(text));
  log.Append("Переменные сохранены");
  EXPECT_EQ(log.FileText(), "x=1\r\n\xcf\xe5\xf0\xe5\xec\xe5\xed\xed\xfb\xe5 \xf1\xee\xf5\xf0\xe0\xed\xe5\xed\xfb\r\n");
}

}  // namespace
}  // namespace kc
