// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of keshcalc-cli called directly: the shown text of an expression, the bounded
// line reader on a file, and the Russian reasons for error codes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/cli/cli_support.h"
#include "cli/line_reader.h"
#include "cli/messages.h"
#include "cli/session.h"
#include "tests/cli/test_rows.h"

namespace {

using kc::cli::InputLine;
using kc::cli::LineReader;
using kctest::Repeat;

// Checks three pieces of the program inside the test process, with no child started. Table rows
// give a text and its expected shown form, or a file's bytes and the lines expected from them; the
// latter go through a temporary file and a reader called until it stops giving lines. Error
// numbers are looped over instead. A row's Name serves both as the test's name suffix and as its
// printed form, so it must be unique within its table.
struct Shown {
  std::string Name;
  std::string Text;
  std::string Expected;
};

void PrintTo(const Shown& row, std::ostream* os) { *os << row.Name; }

class ShownTextOf : public testing::TestWithParam<Shown> {};

TEST_P(ShownTextOf, IsOneReadableLine) {
  EXPECT_EQ(kc::cli::ShownText(GetParam().Text, kc::kTextMax), GetParam().Expected);
}

// The control row passes its length, 8, because its literal starts with a NUL byte, where a plain
// C string would end. The letter я takes two bytes in UTF-8, so 255 of them, 510 bytes, kept whole
// show that the bound counts characters; the ellipsis comes on top of the 255.
INSTANTIATE_TEST_SUITE_P(Texts, ShownTextOf, testing::ValuesIn(std::vector<Shown>{
    {"Plain", "2+3", "2+3"},
    {"EveryControlPicture", std::string("\0\x01\x09\x0a\x0d\x1b\x1f\x7f", 8), "␀␁␉␊␍␛␟␡"},
    {"SpaceAndCyrillicUntouched", " я ", " я "},
    {"StrayBytesAsQuestionMarks", "\x80\xff\xc3", "???"},
    {"Exactly255Kept", Repeat("я", 255), Repeat("я", 255)},
    {"CutAfter255", Repeat("я", 300), Repeat("я", 255) + "…"},
    {"ControlsCountAsCharacters", Repeat("\n", 256), Repeat("␊", 255) + "…"},
    {"StrayBytesCountAsCharacters", std::string(255, '\xff') + "1", std::string(255, '?') + "…"},
}), [](const auto& info) { return info.param.Name; });

// The lines of a file as the reader gives them (text, cut, blank).
struct ReadLine {
  std::string Text;
  bool Cut;
  bool Blank;
  bool operator==(const ReadLine&) const = default;
};

// Shortens the text to 20 bytes but prints its full size, since some rows hold thousands of equal
// characters.
void PrintTo(const ReadLine& l, std::ostream* os) {
  *os << '"' << (l.Text.size() > 20 ? l.Text.substr(0, 20) + "..." : l.Text) << "\" size " << l.Text.size()
      << (l.Cut ? " cut" : "") << (l.Blank ? " blank" : "");
}

struct Reading {
  std::string Name;
  std::string Input;
  std::vector<ReadLine> Lines;
};

void PrintTo(const Reading& row, std::ostream* os) { *os << row.Name; }

class ReaderOn : public testing::TestWithParam<Reading> {};

TEST_P(ReaderOn, GivesTheseLines) {
  kctest::TempDir dir;
  const std::string path = dir.Path("input");
  kctest::WriteAll(path, GetParam().Input);
  const int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // Static so that the lambda can count without a capture; it outlives each row, hence the reset
  // below.
  static int waits = 0;
  waits = 0;
  auto reader = std::make_unique<LineReader>(fd, [] { ++waits; });
  std::vector<ReadLine> lines;
  InputLine line;
  LineReader::Result result;
  // The same InputLine is refilled by each call, so its text is copied out first. Any result but
  // Line ends the loop, and the check after it accepts only End.
  while ((result = reader->Next(line)) == LineReader::Result::Line)
    lines.push_back({std::string(line.Text), line.Cut, line.Blank});
  ::close(fd);
  EXPECT_EQ(result, LineReader::Result::End);
  EXPECT_EQ(lines, GetParam().Lines);
  EXPECT_GE(waits, 1) << "output is flushed before reading";
}

const size_t kKept = LineReader::kLineKept;
const size_t kBuffer = 65536;  // the reader's read size

// "\n\r\n\r" holds three ends, LF, CR LF and CR, and nothing after the last makes a fourth line.
// One byte beyond kKept sets Cut, and the next line still starts cleanly. An x past the kept
// spaces clears Blank although the kept text is all spaces. In the split row 65535 x's and the CR
// fill one read of 65536.
INSTANTIATE_TEST_SUITE_P(Files, ReaderOn, testing::ValuesIn(std::vector<Reading>{
    {"Empty", "", {}},
    {"LastLineWithoutEnd", "a\nb", {{"a", false, false}, {"b", false, false}}},
    {"EmptyLinesKept", "\n\r\n\r", {{"", false, true}, {"", false, true}, {"", false, true}}},
    {"CrThenLfIsOneEnd", "a\r\nb\r\rc", {{"a", false, false}, {"b", false, false}, {"", false, true}, {"c", false, false}}},
    {"BlankIsSpacesAndTabs", " \t \n \x0b\n", {{" \t ", false, true}, {" \x0b", false, false}}},
    {"KeptWhole", std::string(kKept, 'x') + "\n", {{std::string(kKept, 'x'), false, false}}},
    {"CutBeyondKept", std::string(kKept + 1, 'x') + "\ny", {{std::string(kKept, 'x'), true, false}, {"y", false, false}}},
    {"BlankAfterKeptPartIsNotBlank", std::string(kKept, ' ') + "x\n", {{std::string(kKept, ' '), true, false}}},
    // The CR is the last byte of one read and the LF the first of the next.
    {"CrLfSplitAcrossReads", std::string(kBuffer - 1, 'x') + "\r\nz",
     {{std::string(kKept, 'x'), true, false}, {"z", false, false}}},
}), [](const auto& info) { return info.param.Name; });

// Every error code opening, reading, writing or renaming a file can give has its own
// Russian reason; any other code gets the general one with its number.
TEST(SystemReason, IsRussianForEveryFileErrorCode) {
  const int fileErrors[] = {ENOENT, EACCES, EPERM, EISDIR, ENOTDIR, ELOOP, ENAMETOOLONG, ENOSPC, EDQUOT,
                            EFBIG, EROFS, EIO, EXDEV, EEXIST, ENOTEMPTY, EBUSY, ETXTBSY, EMLINK, EMFILE,
                            ENFILE, ENOMEM, EINTR, EAGAIN, EBADF, EFAULT, EINVAL, EOVERFLOW, ENXIO, ENODEV,
                            ESPIPE, EPIPE, ETIMEDOUT, ESTALE, ENOLCK, EOPNOTSUPP, ENOSYS, ECANCELED};
  for (const int err : fileErrors) {
    const std::string reason = kc::cli::SystemReason(err);
    EXPECT_EQ(reason.find("системная ошибка"), std::string::npos) << err << " has no reason of its own";
  }
  for (int err = 1; err < 140; ++err) {
    const std::string reason = kc::cli::SystemReason(err);
    bool latin = false;
    // Bytes of Cyrillic letters in UTF-8 lie outside both ranges whether char is signed or not, so
    // only real Latin letters, as in an untranslated system message, are caught.
    for (char c : reason) latin = latin || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    EXPECT_FALSE(latin) << err << ": " << reason;
    EXPECT_FALSE(reason.empty()) << err;
  }
  EXPECT_EQ(kc::cli::SystemReason(9999), "системная ошибка с кодом 9999");
}

}  // namespace
