// SPDX-License-Identifier: GPL-3.0-or-later
// The log file's text: lines cut at every kind of line end, the text ended at its first
// zero byte, read into UTF-8, whole or a line at a time; lines written in Windows-1251
// with CR LF and "?" for what it cannot hold.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/cli/cli_support.h"
#include "engine/cp1251.h"
#include "log/log_text.h"

namespace kc {
namespace {

using TLines = std::vector<std::string>;  // UTF-8

TLines LinesOf(const TLogText& text) {
  TLines out;
  for (size_t i = 0; i < text.Count(); ++i) out.emplace_back(text.Line(i));
  return out;
}

TLines Decode(std::string_view bytes) {
  TLogText text;
  DecodeLog(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), text);
  return LinesOf(text);
}

std::string Encode(const TLines& lines) {
  std::string out;
  for (const std::string& l : lines) AppendLogFileLine(l, out);
  return out;
}

struct TDecodeCase {
  const char* Name;
  std::string Bytes;
  TLines Lines;
  friend void PrintTo(const TDecodeCase& c, std::ostream* os) { *os << c.Name; }
};

class DecodeLogTest : public testing::TestWithParam<TDecodeCase> {};

TEST_P(DecodeLogTest, CutsIntoLines) { EXPECT_EQ(Decode(GetParam().Bytes), GetParam().Lines); }

// The same text in two pieces, cut at every place (a CR LF split between them, a zero
// at the start of the second), gives the same lines.
TEST_P(DecodeLogTest, PiecesCutAnywhereGiveTheSameLines) {
  const std::string& bytes = GetParam().Bytes;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  for (size_t cut = 0; cut <= bytes.size(); ++cut) {
    TLogText text;
    TLogDecoder decoder(text);
    decoder.Feed(std::span(p, cut));
    decoder.Feed(std::span(p + cut, bytes.size() - cut));
    decoder.Finish();
    EXPECT_EQ(LinesOf(text), GetParam().Lines) << "cut at " << cut;
  }
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Log, DecodeLogTest,
    testing::Values(
        TDecodeCase{"empty", "", {}},
        TDecodeCase{"crlf", "2+3=5\r\n1/0  [x]\r\n", {"2+3=5", "1/0  [x]"}},
        TDecodeCase{"lf", "a\nb\n", {"a", "b"}},
        TDecodeCase{"lone_cr", "a\rb\r", {"a", "b"}},
        TDecodeCase{"no_final_line_end", "a\r\nb", {"a", "b"}},
        TDecodeCase{"single_line_without_end", "abc", {"abc"}},
        TDecodeCase{"mixed_ends", "a\r\n\nb\rc", {"a", "", "b", "c"}},
        TDecodeCase{"lf_cr_is_two_ends", "a\n\rb", {"a", "", "b"}},
        TDecodeCase{"blank_lines_only", "\r\n\r\n", {"", ""}},
        TDecodeCase{"nul_ends_the_text", "a\r\nb\0c\r\n"s, {"a", "b"}},
        TDecodeCase{"nul_after_cr_keeps_the_line", "a\r\0\nb"s, {"a"}},
        TDecodeCase{"nul_first", "\0a\r\n"s, {}},
        TDecodeCase{"windows_1251", "\xcf\xf0\xe8\xf1\xe2\xee\xe5\xed\xee \xb8\xa8\x88\xb9", {"Присвоено ёЁ€№"}},
        TDecodeCase{"unassigned_byte", "\x98", {"\u0098"}}),
    [](const testing::TestParamInfo<TDecodeCase>& info) { return std::string(info.param.Name); });

struct TEncodeCase {
  const char* Name;
  std::string Line;  // UTF-8
  std::string Bytes;
  friend void PrintTo(const TEncodeCase& c, std::ostream* os) { *os << c.Name; }
};

class EncodeLogLineTest : public testing::TestWithParam<TEncodeCase> {};

TEST_P(EncodeLogLineTest, WritesWindows1251AndCrLf) {
  std::string out = "kept";
  AppendLogFileLine(GetParam().Line, out);
  EXPECT_EQ(out, "kept" + GetParam().Bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Log, EncodeLogLineTest,
    testing::Values(
        TEncodeCase{"empty_line", "", "\r\n"},
        TEncodeCase{"answer_line", "2+3=5", "2+3=5\r\n"},
        TEncodeCase{"message_line", "1/0  [Попытка деления на ноль]",
                    "1/0  [\xcf\xee\xef\xfb\xf2\xea\xe0 \xe4\xe5\xeb\xe5\xed\xe8\xff \xed\xe0 \xed\xee\xeb\xfc]\r\n"},
        TEncodeCase{"upper_half_symbols", "€№ё", "\x88\xb9\xb8\r\n"},
        TEncodeCase{"not_in_the_code_page", "x=日本", "x=??\r\n"},
        TEncodeCase{"beyond_16_bits_is_one_character", "a\U0001F600b", "a?b\r\n"},
        TEncodeCase{"stray_byte", "a\xff" "b", "a?b\r\n"},
        TEncodeCase{"cut_sequence_at_end", "a\xd0", "a?\r\n"}),
    [](const testing::TestParamInfo<TEncodeCase>& info) { return std::string(info.param.Name); });

// A very long line is shown as its first characters (whole characters, not bytes).
TEST(ShownLine, OnlyTheBeginningOfAVeryLongLine) {
  std::string ya;
  for (size_t i = 0; i < kc::kLineShownMax + 1; ++i) ya += "я";
  const struct {
    std::string Line;
    size_t Shown;
  } cases[] = {
      {"", 0},
      {std::string(kc::kLineShownMax, '1'), kc::kLineShownMax},
      {std::string(kc::kLineShownMax + 1, '1'), kc::kLineShownMax},
      {std::string(8 << 20, '1'), kc::kLineShownMax},
      {ya, 2 * kc::kLineShownMax},
  };
  for (const auto& c : cases) EXPECT_EQ(kc::ShownLength(c.Line), c.Shown) << c.Line.size();
}

TEST(LogFileRoundTrip, EveryCharacterOfTheCodePageComesBack) {
  // One line per byte value other than the zero byte and the two line-end bytes.
  TLines lines;
  for (int b = 1; b < 256; ++b)
    if (b != '\r' && b != '\n') lines.push_back(Cp1251ToUtf8(std::string(3, char(b))));
  const std::string bytes = Encode(lines);
  EXPECT_EQ(bytes.size(), lines.size() * 5);
  EXPECT_EQ(Decode(bytes), lines);
}

TEST(LogFileRoundTrip, AnyBytesReadWriteReadTheSame) {
  // Whatever a file holds, saving what was read and reading it again gives the same lines.
  std::mt19937 random(5153);
  const std::string alphabet = "\r\n\0 ab=[]\x98\xc0\xff"s;
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(random() % 40, ' ');
    for (char& c : bytes) c = random() % 4 == 0 ? alphabet[random() % alphabet.size()] : char(random() % 256);
    const TLines first = Decode(bytes);
    ASSERT_EQ(Decode(Encode(first)), first) << "round " << round;
  }
}

// Damaged log files made by a seeded generator: random bytes of every kind and a line
// of one MiB. Reading never fails; no line holds a line end or a zero; whatever was read
// saves and reads back the same.
TEST(DamagedLogFiles, RandomBytesAndAHugeLine) {
  std::mt19937_64 random(1251);
  std::vector<std::string> files;
  for (int round = 0; round < 200; ++round) {
    std::string bytes(random() % 4096, ' ');
    for (char& c : bytes) c = char(random() & 0xFF);
    files.push_back(std::move(bytes));
  }
  std::string huge(size_t(1) << 20, 'x');
  for (char& c : huge) c = char(0x20 + random() % 0xDF);  // no line end, no zero
  files.push_back(huge);
  files.push_back(huge + "\r\n" + huge);
  for (const std::string& bytes : files) {
    const TLines lines = Decode(bytes);
    for (const std::string& line : lines) ASSERT_EQ(line.find_first_of("\r\n"s + '\0'), std::string::npos);
    ASSERT_EQ(Decode(Encode(lines)), lines);
  }
  const TLines one = Decode(huge);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], Cp1251ToUtf8(huge));
  EXPECT_EQ(Decode(huge + "\r\n" + huge).size(), 2u);
}

// Reading a log file: a million lines load, one more is too many, and a file beyond the
// size bound or a pipe is refused without reading on.
TEST(ReadLogText, LineCapSizeBoundAndPipes) {
  kctest::TempDir dir;
  const std::string path = dir.Path("big.KCL");
  TLogText text;
  kctest::WriteAll(path, std::string(kLogLinesMax, '\n'));
  EXPECT_EQ(ReadLogText(path, text), LogRead::Ok);
  EXPECT_EQ(text.Ends.size(), kLogLinesMax);
  kctest::WriteAll(path, std::string(kLogLinesMax, '\n') + "x");
  EXPECT_EQ(ReadLogText(path, text), LogRead::TooLarge);
  ASSERT_EQ(::truncate(path.c_str(), off_t(kLogFileMax) + 1), 0);  // sparse, all zero bytes
  EXPECT_EQ(ReadLogText(path, text), LogRead::TooLarge);
  const std::string fifo = dir.Path("fifo.KCL");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ReadLogText(fifo, text), LogRead::Failed);
}

// Reading a log file a line at a time gives the lines reading it whole gives: line ends
// that straddle the pieces it is read in (a CR ending one, its LF starting the next), a
// lone CR at a piece's end, lines longer than a piece, the text ended by a zero byte; and
// the same bounds. A stop asked for reads no further.
TEST(ForEachLogLine, TheLinesOfTheWholeReadingAndItsBounds) {
  kctest::TempDir dir;
  const std::string path = dir.Path("sheet.KCL");
  std::mt19937_64 random(1251);
  constexpr size_t kPiece = 64 * 1024;  // what one read of a regular file gives
  std::string straddling(4 * kPiece, 'a');
  for (size_t i = 0; i < straddling.size(); ++i)
    if (random() % 50 == 0) straddling[i] = "\r\n\xE9"[random() % 3];
  straddling[kPiece - 1] = '\r';
  straddling[kPiece] = '\n';
  straddling[2 * kPiece - 1] = '\r';
  straddling[2 * kPiece] = '1';
  straddling[3 * kPiece - 1] = '\n';
  const std::vector<std::string> files = {
      "",
      "1+1=2",
      "1+1=2\r\n\r\n\xCF\xE5\r",
      straddling,
      std::string(3 * kPiece + 7, 'x') + "\r\n" + std::string(kPiece, 'y'),
      "before\r\nzero\0after\r\n"s,
  };
  for (size_t f = 0; f < files.size(); ++f) {
    kctest::WriteAll(path, files[f]);
    TLogText whole;
    ASSERT_EQ(ReadLogText(path, whole), LogRead::Ok);
    TLines lines;
    EXPECT_EQ(ForEachLogLine(path,
                             [&](std::string_view line) {
                               lines.emplace_back(line);
                               return true;
                             }),
              LogRead::Ok);
    EXPECT_EQ(lines, LinesOf(whole)) << "file " << f;
  }
  kctest::WriteAll(path, "1\n2\n3\n4\n");
  size_t handed = 0;
  const auto count = [&](std::string_view) { return ++handed < 2; };  // stops after the second
  EXPECT_EQ(ForEachLogLine(path, count), LogRead::Ok);
  EXPECT_EQ(handed, 2u);
  const auto any = [](std::string_view) { return true; };
  kctest::WriteAll(path, std::string(kLogLinesMax, '\n'));
  EXPECT_EQ(ForEachLogLine(path, any), LogRead::Ok);
  kctest::WriteAll(path, std::string(kLogLinesMax, '\n') + "x");
  EXPECT_EQ(ForEachLogLine(path, any), LogRead::TooLarge);
  ASSERT_EQ(::truncate(path.c_str(), off_t(kLogFileMax) + 1), 0);
  EXPECT_EQ(ForEachLogLine(path, any), LogRead::TooLarge);
  const std::string fifo = dir.Path("fifo.KCL");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ForEachLogLine(fifo, any), LogRead::Failed);
}

}  // namespace
}  // namespace kc
