// The file helpers: the bounded read, the replacement through a temporary file and a
// rename (permissions, links, devices, failures part-way) and the append with its header.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "cli_support.h"
#include "file_io.h"

namespace {

using kctest::ReadAll;
using kctest::TempDir;
using kctest::WriteAll;

TEST(ReadFileBytes, BoundedRead) {
  TempDir dir;
  const std::string path = dir.Path("f");
  WriteAll(path, "abcdef");
  std::vector<uint8_t> bytes;

  EXPECT_EQ(kc::ReadFileBytes(path, 6, bytes).Status, kc::ReadStatus::Ok);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abcdef");
  EXPECT_EQ(kc::ReadFileBytes(path, 100, bytes).Status, kc::ReadStatus::Ok);
  EXPECT_EQ(bytes.size(), 6u);
  EXPECT_EQ(kc::ReadFileBytes(path, 4, bytes).Status, kc::ReadStatus::Longer);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abcd");

  const auto missing = kc::ReadFileBytes(dir.Path("missing"), 10, bytes);
  EXPECT_EQ(missing.Status, kc::ReadStatus::Failed);
  EXPECT_EQ(missing.Error, ENOENT);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(kc::ReadFileBytes(dir.Dir(), 10, bytes).Error, EISDIR);
}

class AtomicWrite : public testing::Test {
 protected:
  TempDir dir;
  const std::string target = dir.Path("vars.kcv");
  const std::vector<uint8_t> fresh = std::vector<uint8_t>(5153, 0x5A);
};

TEST_F(AtomicWrite, ReplacesTheFileAndKeepsItsPermissions) {
  WriteAll(target, "old contents");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  EXPECT_EQ(kc::WriteFileAtomically(target, fresh), 0);
  EXPECT_EQ(ReadAll(target), std::string(fresh.begin(), fresh.end()));
  struct stat st{};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"vars.kcv"});
}

TEST_F(AtomicWrite, MissingDirectoryCreatesNothing) {
  EXPECT_EQ(kc::WriteFileAtomically(dir.Path("absent/vars.kcv"), fresh), ENOENT);
  EXPECT_EQ(kc::WriteFileAtomically(dir.Path("vars.kcv/inner"), fresh), ENOENT);
  EXPECT_TRUE(dir.Names().empty());
}

TEST_F(AtomicWrite, DirectoryInThePlaceStaysAndNoTemporaryIsLeft) {
  ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
  WriteAll(target + "/inside", "x");
  EXPECT_NE(kc::WriteFileAtomically(target, fresh), 0);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"vars.kcv"});
  EXPECT_EQ(ReadAll(target + "/inside"), "x");
}

// A write that fails part-way (a file size limit binds root as well): the previous
// file stays byte for byte and the temporary file is removed. Runs in a child process
// so that the limit never touches the test runner.
TEST_F(AtomicWrite, FailureMidWriteKeepsThePreviousFile) {
  const std::string old(3000, 'o');
  WriteAll(target, old);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const int err = kc::WriteFileAtomically(target, fresh);
    ::_exit(err == EFBIG ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not report EFBIG";
  EXPECT_EQ(ReadAll(target), old);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"vars.kcv"});
}

TEST_F(AtomicWrite, SymbolicLinkKeepsPointingAtTheSavedFile) {
  WriteAll(dir.Path("real.kcv"), "old");
  ASSERT_EQ(::symlink("real.kcv", target.c_str()), 0);
  EXPECT_EQ(kc::WriteFileAtomically(target, fresh), 0);
  struct stat st{};
  ASSERT_EQ(::lstat(target.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadAll(dir.Path("real.kcv")), std::string(fresh.begin(), fresh.end()));
}

TEST_F(AtomicWrite, DeviceIsWrittenInPlaceAndFailuresReported) {
  EXPECT_EQ(kc::WriteFileAtomically("/dev/full", fresh), ENOSPC);
  EXPECT_EQ(kc::WriteFileAtomically("/dev/null", fresh), 0);
  struct stat st{};
  ASSERT_EQ(::stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device must never be replaced by a file";
}

TEST_F(AtomicWrite, NameNearTheLengthLimit) {
  const std::string longName = dir.Path(std::string(250, 'n') + ".KCV");
  EXPECT_EQ(kc::WriteFileAtomically(longName, fresh), 0);
  EXPECT_EQ(ReadAll(longName).size(), fresh.size());
  EXPECT_EQ(dir.Names().size(), 1u);
}

// A file bigger than the first read buffer, and a pipe (no size known in advance).
TEST(ReadFileBytes, GrowsBeyondTheFirstBufferAndReadsPipes) {
  TempDir dir;
  const std::string path = dir.Path("big");
  std::string big(200000, 'x');
  for (size_t i = 0; i < big.size(); i += 997) big[i] = char('a' + i % 26);
  WriteAll(path, big);
  std::vector<uint8_t> bytes;
  EXPECT_EQ(kc::ReadFileBytes(path, 1u << 20, bytes).Status, kc::ReadStatus::Ok);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), big);
  EXPECT_EQ(kc::ReadFileBytes(path, big.size(), bytes).Status, kc::ReadStatus::Ok);
  EXPECT_EQ(bytes.size(), big.size());
  EXPECT_EQ(kc::ReadFileBytes(path, big.size() - 1, bytes).Status, kc::ReadStatus::Longer);
  EXPECT_EQ(bytes.size(), big.size() - 1);

  const std::string fifo = dir.Path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    const bool ok = fd >= 0 && ::write(fd, big.data(), big.size()) == ssize_t(big.size());
    ::_exit(ok && ::close(fd) == 0 ? 0 : 1);
  }
  EXPECT_EQ(kc::ReadFileBytes(fifo, 1u << 20, bytes).Status, kc::ReadStatus::Ok);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), big);
}

class AppendToFile : public testing::Test {
 protected:
  TempDir dir;
  const std::string target = dir.Path("errors.log");
};

TEST_F(AppendToFile, NewFileGetsTheHeaderOnce) {
  EXPECT_EQ(kc::AppendToFile(target, "title\r\n", "one\r\n"), 0);
  EXPECT_EQ(kc::AppendToFile(target, "title\r\n", "two\r\n"), 0);
  EXPECT_EQ(ReadAll(target), "title\r\none\r\ntwo\r\n");
}

TEST_F(AppendToFile, ExistingFileEvenEmptyGetsNoHeader) {
  WriteAll(target, "");
  EXPECT_EQ(kc::AppendToFile(target, "title\r\n", "one\r\n"), 0);
  EXPECT_EQ(ReadAll(target), "one\r\n");
}

TEST_F(AppendToFile, FailuresAreReportedAndCreateNothing) {
  EXPECT_EQ(kc::AppendToFile(dir.Path("absent/errors.log"), "t", "x"), ENOENT);
  ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
  EXPECT_EQ(kc::AppendToFile(target, "t", "x"), EISDIR);
  EXPECT_EQ(kc::AppendToFile("/dev/full", "t", "x"), ENOSPC);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"errors.log"});
}

}  // namespace
