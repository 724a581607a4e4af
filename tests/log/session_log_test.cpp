// SPDX-License-Identifier: GPL-3.0-or-later
// The session log's reader: the newest lines of files of every shape, bounded by lines
// and by bytes; and lines appended by several processes at once stay whole.
#include "log/session_log.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/cli_support.h"
#include "files/file_io.h"

namespace {

// Ends holds, for each line, the byte offset in Utf8 where it stops, and a line starts where the
// one before it stopped. No separators are kept, so an empty line shows up as a repeated offset:
// "c", "", "d" is the text "cd" with ends 1, 1, 2.
std::vector<std::string> LinesOf(const kc::TLogText& t) {
  std::vector<std::string> lines;
  uint32_t start = 0;
  for (uint32_t end : t.Ends) {
    lines.push_back(t.Utf8.substr(start, end - start));
    start = end;
  }
  return lines;
}

struct TailCase {
  const char* Name;
  std::string Bytes;
  size_t MaxLines;
  size_t MaxBytes;
  std::vector<std::string> Expected;
  // True when either limit kept older content out of the result; a file that fits its limits
  // exactly is not trimmed.
  bool Trimmed;
};

class ReadSessionLog : public testing::TestWithParam<TailCase> {
 protected:
  kctest::TempDir dir;
};

TEST_P(ReadSessionLog, GivesTheNewestLines) {
  const TailCase& c = GetParam();
  const std::string path = dir.Path("session.kcl");
  kctest::WriteAll(path, c.Bytes);
  kc::TLogText text;
  const kc::TSessionRead read = kc::ReadSessionLog(path, c.MaxLines, c.MaxBytes, text);
  EXPECT_EQ(read.Status, kc::LogRead::Ok);
  EXPECT_EQ(LinesOf(text), c.Expected);
  EXPECT_EQ(read.Trimmed, c.Trimmed);
}

// Must stay above kTails, which copies it during initialization; within one source file such
// objects are initialized in order of definition.
const std::string kBig(1 << 20, 'x');  // a line of 1 MiB

// A lone CR, a lone LF and a CRLF pair each end one line. When the byte limit falls inside a line,
// that line is dropped whole: the last 10 bytes of the 22 in ByteBoundCutsALine are
// "d\r\nthird\r\n", and the fragment "d" is not returned. The row with a zero byte passes its
// length, 7 + 4 + 7 = 18, because a plain literal would end at the zero.
const TailCase kTails[] = {
    {"Empty", "", 10, 1000, {}, false},
    {"AllLines", "1+1=2\r\n2*3=6\r\n", 10, 1000, {"1+1=2", "2*3=6"}, false},
    {"NoFinalLineEnd", "a\r\nb", 10, 1000, {"a", "b"}, false},
    {"NewestByCount", "a\r\nb\r\nc\r\nd\r\n", 2, 1000, {"c", "d"}, true},
    {"NewestByCountOpenLast", "a\r\nb\r\nc\r\nd", 2, 1000, {"c", "d"}, true},
    {"ExactlyTheCount", "a\r\nb\r\n", 2, 1000, {"a", "b"}, false},
    {"LoneCrAndLf", "a\rb\nc\r\n\r\nd", 3, 1000, {"c", "", "d"}, true},
    {"ByteBoundCutsALine", "first\r\nsecond\r\nthird\r\n", 100, 10, {"third"}, true},
    // A zero byte is damage like any other: the lines after it are still read.
    {"ZeroIsADamagedByte", std::string("1+1=2\r\n\0x\r\n2+2=4\r\n", 18), 10, 1000,
     {"1+1=2", std::string("\0x", 2), "2+2=4"}, false},
    {"Windows1251", "\xcf\xf0\xe8\xe2\xe5\xf2\r\n", 10, 1000, {"Привет"}, false},
    {"HugeLine", kBig + "\r\nlast\r\n", 10, size_t(4) << 20, {kBig, "last"}, false},
    {"HugeLineBeyondTheBound", kBig + "\r\nlast\r\n", 10, 1000, {"last"}, true},
    {"OnlyALineBeyondTheBound", kBig, 10, 1000, {}, true},
};
INSTANTIATE_TEST_SUITE_P(Files, ReadSessionLog, testing::ValuesIn(kTails),
                         [](const auto& info) { return std::string(info.param.Name); });

// A missing file is still Ok, told apart only by the Missing flag, while a directory in place of
// the file gives Failed.
TEST(ReadSessionLogFile, MissingIsNoLinesAndOtherFilesFail) {
  kctest::TempDir dir;
  kc::TLogText text;
  kc::TSessionRead read = kc::ReadSessionLog(dir.Path("none.kcl"), 10, 1000, text);
  EXPECT_EQ(read.Status, kc::LogRead::Ok);
  EXPECT_TRUE(read.Missing);
  EXPECT_TRUE(text.Ends.empty());
  EXPECT_EQ(kc::ReadSessionLog(dir.Dir(), 10, 1000, text).Status, kc::LogRead::Failed);
}

TEST(ReadSessionLogFile, SparseTwoGigabytesReadsOnlyTheTail) {
  kctest::TempDir dir;
  const std::string path = dir.Path("session.kcl");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  const std::string tail = "\r\n7*6=42\r\n";
  // Extends the file without writing data, so the first 2 GiB read as zeros and the real text
  // starts one byte past the largest signed 32-bit offset.
  ASSERT_EQ(::ftruncate(fd, off_t(2) << 30), 0);
  ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), off_t(2) << 30), ssize_t(tail.size()));
  ::close(fd);
  kc::TLogText text;
  // The line limit cannot be reached here, so the 1 MiB byte limit does the trimming. It starts
  // inside the long run of zeros, which the leading CRLF of the tail closes as a cut line.
  const kc::TSessionRead read = kc::ReadSessionLog(path, 1000000, size_t(1) << 20, text);
  EXPECT_EQ(read.Status, kc::LogRead::Ok);
  EXPECT_TRUE(read.Trimmed);
  EXPECT_EQ(LinesOf(text), std::vector<std::string>{"7*6=42"});
}

// Several processes append numbered lines to one file at once: every line arrives whole,
// exactly once.
TEST(SessionAppend, ProcessesAppendingAtOnceKeepEveryLineWhole) {
  kctest::TempDir dir;
  const std::string path = dir.Path("session.kcl");
  constexpr int kProcesses = 4, kLines = 500;
  const std::vector<int> codes = kctest::RunInChildren(kProcesses, [&](int p) {
    for (int i = 0; i < kLines; ++i) {
      // The process and line numbers make each line unique, so a lost or repeated one can be seen
      // in the counts below.
      const std::string line = "p" + std::to_string(p) + "_" + std::to_string(i) + "=" + std::string(40, 'x') + "\r\n";
      if (kc::AppendToFile(path, {}, line) != 0) return 1;
    }
    return 0;
  });
  EXPECT_EQ(codes, std::vector<int>(kProcesses, 0));
  kc::TLogText text;
  // Both limits lie far above the 2000 short lines written, so trimming cannot hide a loss.
  ASSERT_EQ(kc::ReadSessionLog(path, 1000000, size_t(1) << 30, text).Status, kc::LogRead::Ok);
  std::map<std::string, int> seen;
  for (const std::string& line : LinesOf(text)) ++seen[line];
  EXPECT_EQ(seen.size(), size_t(kProcesses * kLines));
  for (const auto& [line, times] : seen) {
    EXPECT_EQ(times, 1) << line;
    // The 41 is the '=' itself plus 40 filler characters: in "p0_7=" the sign is at index 4, so
    // the whole line has 45.
    EXPECT_EQ(line.size(), line.find('=') + 41) << "torn line: " << line;
  }
}

}  // namespace
