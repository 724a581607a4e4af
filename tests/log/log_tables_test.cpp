// SPDX-License-Identifier: GPL-3.0-or-later
// The tables file: its bytes at their offsets (golden header and entry layout), the
// tables of a log read back whole, and files that are no tables file refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "log/log_tables.h"

namespace kc {
namespace {

VarsImage TableWith(uint8_t mark) {
  VarsImage image{};
  image[0] = 1;          // one variable
  image[VarEntryOffset(1)] = 1;
  image[VarEntryOffset(1) + kVarNameOffset] = 'A';
  image[kVarsFileSize - 1] = mark;
  return image;
}

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(LogTables, LayoutAndRoundTrip) {
  TLogLines log;
  for (const char* l : {"1+1=2", "Переменные загружены", "2+2=4", "Переменные загружены"}) log.Append(l);
  log.SetStartTable(TableWith(7));
  log.SetTable(3, TableWith(9));
  log.SetTable(1, TableWith(8));
  const std::string bytes = EncodeTables(log);
  ASSERT_EQ(bytes.size(), kTablesHeaderSize + 3 * kTableEntrySize);
  EXPECT_EQ(bytes.substr(0, 12), std::string("KCTABLES\x03\x00\x00\x00", 12));
  // The start table first, then the others by row.
  EXPECT_EQ(bytes.substr(12, 4), std::string("\xFF\xFF\xFF\xFF", 4));
  EXPECT_EQ(bytes.substr(12 + kTableEntrySize, 4), std::string("\x01\x00\x00\x00", 4));
  EXPECT_EQ(bytes.substr(12 + 2 * kTableEntrySize, 4), std::string("\x03\x00\x00\x00", 4));
  EXPECT_EQ(uint8_t(bytes[16]), 1);  // the image as the variables file holds it: the count,
  EXPECT_EQ(bytes[16 + VarEntryOffset(1) + kVarNameOffset], 'A');  // the name of variable 1
  EXPECT_EQ(uint8_t(bytes[12 + 2 * kTableEntrySize + 4 + kVarsFileSize - 1]), 9);
  TLogTables back;
  ASSERT_TRUE(DecodeTables(Bytes(bytes), back));
  EXPECT_EQ(back.Start, TableWith(7));
  ASSERT_EQ(back.Loaded.size(), 2u);
  EXPECT_EQ(back.Loaded[0].first, 1u);
  EXPECT_EQ(back.Loaded[0].second, TableWith(8));
  EXPECT_EQ(back.Loaded[1].first, 3u);
  // The tables go with their lines: a removal above moves them, one of them removed goes.
  log.Remove(0);
  log.Remove(2);
  EXPECT_EQ(log.TableRows(), std::vector<size_t>{0});
}

// Variables kept for a line (and for the next one appended) go with their flag and come
// back as kept, not as loads.
TEST(LogTables, KeptVariablesRoundTrip) {
  TLogLines log;
  for (const char* l : {"1+1=2", "Переменные загружены", "2+2=4"}) log.Append(l);
  log.SetTable(1, TableWith(8));
  log.SetKept(2, TableWith(5));
  log.SetKept(3, TableWith(6));  // the next line
  log.SetKept(1, TableWith(4));  // a load needs none
  const std::string bytes = EncodeTables(log);
  ASSERT_EQ(bytes.size(), kTablesHeaderSize + 4 * kTableEntrySize);
  EXPECT_EQ(bytes.substr(12 + 2 * kTableEntrySize, 4), std::string("\x02\x00\x00\x80", 4));
  EXPECT_EQ(bytes.substr(12 + 3 * kTableEntrySize, 4), std::string("\x03\x00\x00\x80", 4));
  TLogTables back;
  ASSERT_TRUE(DecodeTables(Bytes(bytes), back));
  ASSERT_EQ(back.Loaded.size(), 1u);
  ASSERT_EQ(back.Kept.size(), 2u);
  EXPECT_EQ(back.Kept[0].first, 2u);
  EXPECT_EQ(back.Kept[1].first, 3u);
  EXPECT_EQ(back.Kept[1].second, TableWith(6));
  // The next line appended takes them over, and the log no longer keeps them for another.
  log.Append("3+3=6");
  ASSERT_NE(log.KeptOf(3), nullptr);
  EXPECT_EQ(*log.KeptOf(3), TableWith(6));
  EXPECT_EQ(log.KeptOf(4), nullptr);
  EXPECT_EQ(log.TableRows(), std::vector<size_t>{1});
}

// Loads of the variables up to the reader's bound and past it: whatever the writer
// writes, the reader takes, with the start table and the newest loads' tables.
TEST(LogTables, TheWriterStaysWithinTheReadersBound) {
  for (const size_t loads : {kTablesMax - 2, kTablesMax - 1, kTablesMax, kTablesMax + 1, kTablesMax + 500}) {
    TLogLines log;
    log.SetStartTable(TableWith(7));
    for (size_t i = 0; i < loads; ++i) {
      const VarsImage table = TableWith(uint8_t(i));
      log.Append("1+1=2");
      log.Append("Переменные загружены", nullptr, &table);
    }
    const std::string bytes = EncodeTables(log);
    EXPECT_LE(bytes.size(), kTablesFileMax) << loads;
    TLogTables back;
    ASSERT_TRUE(DecodeTables(Bytes(bytes), back)) << loads;
    EXPECT_EQ(back.Start, TableWith(7)) << loads;
    const size_t kept = std::min(loads, kTablesMax - 1);
    ASSERT_EQ(back.Loaded.size(), kept) << loads;
    EXPECT_EQ(back.Loaded.front().first, 2 * (loads - kept) + 1) << loads;
    EXPECT_EQ(back.Loaded.back().first, 2 * loads - 1) << loads;
    EXPECT_EQ(back.Loaded.back().second, TableWith(uint8_t(loads - 1))) << loads;
  }
}

// A table read back stays with a report line in either language and leaves a row that holds
// a calculation now or is beyond the log; kept variables stay up to the next line's row.
TEST(LogTables, TablesStayWithTheirReportLinesOnly) {
  TLogLines log;
  for (const char* l : {"1+1=2", "Переменные загружены", "Variables loaded", "x  [Переменная объявлена]"}) log.Append(l);
  TLogTables tables;
  for (const size_t row : {0, 1, 2, 3, 9}) tables.Loaded.push_back({row, TableWith(uint8_t(row))});
  for (const size_t row : {1, 4, 5}) tables.Kept.push_back({row, TableWith(uint8_t(row))});
  KeepTablesOfLines(log, tables);
  std::vector<size_t> loaded, kept;
  for (const auto& [row, table] : tables.Loaded) {
    loaded.push_back(row);
    EXPECT_EQ(table, TableWith(uint8_t(row)));
  }
  for (const auto& entry : tables.Kept) kept.push_back(entry.first);
  EXPECT_EQ(loaded, (std::vector<size_t>{1, 2}));
  EXPECT_EQ(kept, (std::vector<size_t>{1, 4}));
}

struct TRefusedCase {
  const char* Name;
  std::string Bytes;
  friend void PrintTo(const TRefusedCase& c, std::ostream* os) { *os << c.Name; }
};

class LogTablesRefused : public testing::TestWithParam<TRefusedCase> {};

TEST_P(LogTablesRefused, IsNoTablesFile) {
  TLogTables out;
  out.Loaded.push_back({5, {}});
  EXPECT_FALSE(DecodeTables(Bytes(GetParam().Bytes), out));
}

std::string Entry(uint32_t row) {
  std::string e(kTableEntrySize, '\0');
  for (int i = 0; i < 4; ++i) e[size_t(i)] = char(row >> (8 * i));
  return e;
}

INSTANTIATE_TEST_SUITE_P(
    Log, LogTablesRefused,
    testing::Values(TRefusedCase{"empty", ""}, TRefusedCase{"other_magic", std::string("KCTABLEZ\0\0\0\0", 12)},
                    TRefusedCase{"fewer_entries_than_counted", std::string("KCTABLES\x02\0\0\0", 12) + Entry(kStartRow)},
                    TRefusedCase{"more_bytes_than_counted", std::string("KCTABLES\x00\0\0\0", 12) + "x"},
                    TRefusedCase{"count_beyond_the_bound", std::string("KCTABLES\xFF\xFF\0\0", 12)},
                    TRefusedCase{"rows_out_of_order",
                                 std::string("KCTABLES\x02\0\0\0", 12) + Entry(4) + Entry(2)}),
    [](const testing::TestParamInfo<TRefusedCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kc
