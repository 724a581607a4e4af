// SPDX-License-Identifier: GPL-3.0-or-later
// keshcalc-cli end to end on its input and output: line ends, blank lines, over-long
// expressions, control characters, read and write errors, a closed pipe with SIGPIPE
// ignored or not, and a line far longer than the process's memory limit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/cli_support.h"
#include "tests/cli/test_rows.h"

extern char** environ;

namespace {

using kctest::CliSetup;
using kctest::Repeat;
using kctest::RowName;
using kctest::RunCli;
using kctest::RunCliWith;
using kctest::TempDir;
using kctest::WriteAll;

const std::string kTooLong = "  [Выражение длиннее 255 символов]";
const std::string kUnknownCharLine = "  [Неизвестный символ]";

// "1+1+...+1" with n ones: 2n-1 characters.
std::string SumOfOnes(size_t n) { return "1" + Repeat("+1", n - 1); }

struct Lines {
  std::string Name;
  std::vector<std::string> Args;  // empty: the input is read
  std::string Input;
  std::string Out;
};

void PrintTo(const Lines& row, std::ostream* os) { *os << row.Name; }

class InputLines : public testing::TestWithParam<Lines> {};

TEST_P(InputLines, GiveTheseLogLines) {
  const Lines& row = GetParam();
  const auto run = RunCli(row.Args, row.Input);
  EXPECT_EQ(run.Out, row.Out);
  EXPECT_EQ(run.Exit, 0);
  EXPECT_EQ(run.Err, "");
}

INSTANTIATE_TEST_SUITE_P(LineEnds, InputLines, testing::ValuesIn(std::vector<Lines>{
    {"LoneCr", {}, "1+1\r2+2\r", "1+1=2\n2+2=4\n"},
    {"EveryKindMixed", {}, "1\r\n2\n3\r4\r\r\n5", "1=1\n2=2\n3=3\n4=4\n5=5\n"},
    {"BlankLinesSkipped", {}, "\n1+1\n\n  \n\t \r\n\r\r2+2\n \n", "1+1=2\n2+2=4\n"},
    {"OnlyBlankLines", {}, "\n\n   \n", ""},
    {"BlankArgumentsEvaluated", {"", " "}, "", "  [Неожиданный конец выражения]\n   [Неожиданный конец выражения]\n"},
}), RowName<Lines>);

// 255 characters are evaluated; one more gives the message, with the first 255 shown.
INSTANTIATE_TEST_SUITE_P(Length, InputLines, testing::ValuesIn(std::vector<Lines>{
    {"Exactly255", {}, SumOfOnes(128) + "\n", SumOfOnes(128) + "=128\n"},
    {"Exactly255Argument", {SumOfOnes(128)}, "", SumOfOnes(128) + "=128\n"},
    {"Of256", {}, SumOfOnes(128) + "+\n", SumOfOnes(128) + "…" + kTooLong + "\n"},
    {"SumOf150Ones", {}, SumOfOnes(150) + "\n2+2\n", SumOfOnes(128) + "…" + kTooLong + "\n2+2=4\n"},
    {"SumOf150OnesArgument", {"--", SumOfOnes(150), "2+2"}, "", SumOfOnes(128) + "…" + kTooLong + "\n2+2=4\n"},
    {"LongNumber", {}, std::string(254, '0') + "71\n", std::string(254, '0') + "7…" + kTooLong + "\n"},
    // 6 * 41 + 9 = 255 characters in 495 bytes.
    {"Cyrillic255Characters", {}, "dim " + Repeat("я", 40) + "\n" + Repeat(Repeat("я", 40) + "+", 6) + "123456789\n",
     "dim " + Repeat("я", 40) + "  [Объявлено]\n" + Repeat(Repeat("я", 40) + "+", 6) + "123456789=123456789\n"},
    {"Cyrillic256", {}, Repeat("я", 256) + "\n", Repeat("я", 255) + "…" + kTooLong + "\n"},
    {"TwoMegabyteLine", {}, SumOfOnes(1 << 20) + "\r3+3", SumOfOnes(128) + "…" + kTooLong + "\n3+3=6\n"},
    {"LongBlankLineSkipped", {}, std::string(5000, ' ') + "\n7\n", "7=7\n"},
}), RowName<Lines>);

// Control characters appear as their control pictures, so each log line is one line.
INSTANTIATE_TEST_SUITE_P(ControlCharacters, InputLines, testing::ValuesIn(std::vector<Lines>{
    {"LineFeedInArgument", {"1\n+1"}, "", "1␊+1" + kUnknownCharLine + "\n"},
    {"TabAlone", {"\t"}, "", "␉" + kUnknownCharLine + "\n"},
    {"TabEscapeDelete", {}, "1\t+\x1b\x7f\n", "1␉+␛␡" + kUnknownCharLine + "\n"},
    {"NulByte", {}, std::string("1+1\0\n", 5), "1+1␀" + kUnknownCharLine + "\n"},
    {"InvalidUtf8Stays", {}, "1\xc3+1\n", "1?+1" + kUnknownCharLine + "\n"},
}), RowName<Lines>);

// Input that cannot be read and output that cannot be written: a message, status 2, and
// no variables file saved.
struct StreamError {
  std::string Name;
  std::string Stdin;   // "": closed; "DIR": the test's directory
  std::string Stdout;  // "": a file
  std::string Message;
};

void PrintTo(const StreamError& row, std::ostream* os) { *os << row.Name; }

class StreamErrors : public testing::TestWithParam<StreamError> {};

TEST_P(StreamErrors, EndWithStatusTwoAndSaveNothing) {
  const StreamError& row = GetParam();
  TempDir dir;
  const std::string input = dir.Path("in"), saved = dir.Path("saved.kcv");
  WriteAll(input, "1+1\n");
  CliSetup setup;
  setup.StdinPath = row.Stdin == "DIR" ? dir.Dir() : row.Stdin.empty() ? std::string() : input;
  setup.StdoutPath = row.Stdout;
  const auto run = RunCliWith({"--save-vars", saved}, setup);
  EXPECT_EQ(run.Exit, 2);
  EXPECT_EQ(run.Err, "keshcalc-cli: " + row.Message + "\n");
  struct stat st{};
  EXPECT_NE(::stat(saved.c_str(), &st), 0) << "variables saved after an input or output error";
}

INSTANTIATE_TEST_SUITE_P(Streams, StreamErrors, testing::ValuesIn(std::vector<StreamError>{
    {"DirectoryAsInput", "DIR", "", "ошибка чтения стандартного ввода: это каталог"},
    {"ClosedInput", "", "", "ошибка чтения стандартного ввода: файл не открыт"},
    {"FullDevice", "FILE", "/dev/full", "ошибка записи в стандартный вывод: нет места на диске"},
}), RowName<StreamError>);

TEST(MemoryBound, LineLongerThanTheAddressSpaceIsReadThrough) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit an address-space limit";
#endif
  // A sparse 256 MiB line of NUL bytes under a 64 MiB limit, then one more line.
  TempDir dir;
  const std::string path = dir.Path("huge");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const off_t size = off_t(256) << 20;
  const std::string tail = "\n2+2\n";
  ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), size), ssize_t(tail.size()));
  ::close(fd);
  CliSetup setup;
  setup.StdinPath = path;
  setup.AddressSpace = size_t(64) << 20;
  const auto run = RunCliWith({}, setup);
  EXPECT_EQ(run.Out, Repeat("␀", 255) + "…" + kTooLong + "\n2+2=4\n");
  EXPECT_EQ(run.Exit, 0);
  EXPECT_EQ(run.Err, "");
}

// yes 1+1 | keshcalc-cli | head -1: when the reader goes away the program ends at once
// with status 2, whether SIGPIPE is ignored or left at its default.
class ClosedPipe : public testing::TestWithParam<bool> {};

pid_t Spawn(std::vector<const char*> argv, int in, int out, int err, bool ignorePipe) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in >= 0) posix_spawn_file_actions_adddup2(&actions, in, 0);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  if (err >= 0) posix_spawn_file_actions_adddup2(&actions, err, 2);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t pipeOnly;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  // An ignored signal stays ignored across exec; SETSIGDEF restores the default.
  if (!ignorePipe) {
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setsigdefault(&attr, &pipeOnly);
  }
  argv.push_back(nullptr);
  pid_t pid = -1;
  posix_spawn(&pid, argv[0], &actions, &attr, const_cast<char* const*>(argv.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return pid;
}

TEST_P(ClosedPipe, EndsTheProgramWithStatusTwo) {
  const bool ignorePipe = GetParam();
  struct sigaction ignore{}, old{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGPIPE, &ignore, &old), 0);  // the children inherit it when asked

  TempDir dir;
  const std::string errPath = dir.Path("err");
  const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  int feed[2], result[2];
  ASSERT_EQ(::pipe2(feed, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(result, O_CLOEXEC), 0);
  const pid_t yes = Spawn({"/usr/bin/yes", "1+1"}, -1, feed[1], -1, false);
  const pid_t cli = Spawn({kctest::CliPath()}, feed[0], result[1], err, ignorePipe);
  ::close(feed[0]);
  ::close(feed[1]);
  ::close(result[1]);
  ::close(err);
  ASSERT_GT(yes, 0);
  ASSERT_GT(cli, 0);

  std::string first;
  char c = 0;
  while (::read(result[0], &c, 1) == 1 && c != '\n') first += c;
  ::close(result[0]);  // as head -1 does

  int status = 0;
  pid_t done = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while ((done = ::waitpid(cli, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (done == 0) {
    ::kill(cli, SIGKILL);
    ::waitpid(cli, &status, 0);
  }
  ::kill(yes, SIGKILL);
  ::waitpid(yes, nullptr, 0);
  ::sigaction(SIGPIPE, &old, nullptr);

  EXPECT_EQ(first, "1+1=2");
  ASSERT_NE(done, 0) << "the program went on writing into a closed pipe";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(kctest::ReadAll(errPath),
            "keshcalc-cli: ошибка записи в стандартный вывод: канал закрыт читающей стороной\n");
}

INSTANTIATE_TEST_SUITE_P(SigPipe, ClosedPipe, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Ignored" : "Default"; });

// Causes of file errors are given in Russian: a few real ones through --load-vars.
struct Cause {
  std::string Name;
  std::string Path;  // "@" stands for the test's directory
  std::string Reason;
};

void PrintTo(const Cause& row, std::ostream* os) { *os << row.Name; }

class LoadCause : public testing::TestWithParam<Cause> {};

TEST_P(LoadCause, IsNamedInRussian) {
  const Cause& row = GetParam();
  TempDir dir;
  ASSERT_EQ(::symlink("loop", dir.Path("loop").c_str()), 0);
  WriteAll(dir.Path("file"), "x");
  std::string path = row.Path;
  path.replace(0, 1, dir.Dir());
  const auto run = RunCli({"--load-vars", path, "1"});
  EXPECT_EQ(run.Exit, 2);
  EXPECT_EQ(run.Err, "keshcalc-cli: Ошибка при загрузке переменных: не удалось прочитать «" + path + "»: " +
                         row.Reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(Causes, LoadCause, testing::ValuesIn(std::vector<Cause>{
    {"SymbolicLinkLoop", "@/loop", "слишком много символических ссылок в пути (возможно, ссылки зациклены)"},
    {"FileAsFolder", "@/file/vars.kcv", "в пути есть не каталог"},
    {"NameTooLong", "@/" + std::string(300, 'n'), "слишком длинное имя"},
    {"Missing", "@/missing", "нет такого файла или каталога"},
}), RowName<Cause>);

}  // namespace
