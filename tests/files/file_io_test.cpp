// SPDX-License-Identifier: GPL-3.0-or-later
// The file helpers: the bounded read, the replacement through a temporary file and a
// rename (permissions, links, devices, failures part-way, an unprivileged user, stale
// temporaries), the append with its header, and files that are not files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <grp.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/cli_support.h"
#include "files/file_io.h"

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

// With pipes written into (the command line), a name of one of the process's own open
// descriptors writes through it where it stands: into a pipe, and after what a file
// already holds, never replacing or cutting it; a named pipe gets the bytes once its
// reader comes. A hang ends the test through the alarm.
TEST_F(AtomicWrite, StreamsAreWrittenIntoWhereTheyStand) {
  ::alarm(20);
  const std::string bytes(fresh.begin(), fresh.end());
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::symlink(("/dev/fd/" + std::to_string(ends[1])).c_str(), dir.Path("link").c_str()), 0);
  for (const std::string& name : {"/dev/fd/" + std::to_string(ends[1]), "/proc/self/fd/" + std::to_string(ends[1]),
                                  dir.Path("link")}) {
    EXPECT_EQ(kc::WriteFileAtomically(name, fresh, kc::TPipes::WrittenInto), 0) << name;
    std::string got(bytes.size(), '\0');
    EXPECT_EQ(::read(ends[0], got.data(), got.size()), ssize_t(got.size())) << name;
    EXPECT_EQ(got, bytes) << name;
  }
  EXPECT_EQ(kc::WriteFileAtomically("/dev/fd/" + std::to_string(ends[1]), fresh), ESPIPE) << "the windows refuse pipes";
  ::close(ends[0]);
  ::close(ends[1]);

  // A file open as a descriptor (as standard output is after "> file"): written after
  // what it holds, the same file.
  WriteAll(target, "printed lines\n");
  const int fd = ::open(target.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  struct stat before{}, after{};
  ASSERT_EQ(::fstat(fd, &before), 0);
  EXPECT_EQ(kc::WriteFileAtomically("/dev/fd/" + std::to_string(fd), fresh, kc::TPipes::WrittenInto), 0);
  ASSERT_EQ(::stat(target.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(ReadAll(target), "printed lines\n" + bytes);
  ::close(fd);
  EXPECT_EQ(kc::WriteFileAtomically("/dev/fd/" + std::to_string(fd), fresh, kc::TPipes::WrittenInto), EBADF)
      << "a closed descriptor";

  // A named pipe whose reader opens it after the save has begun.
  const std::string fifo = dir.Path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string read;
  std::thread reader([&] {
    const int r = ::open(fifo.c_str(), O_RDONLY);
    char buffer[4096];
    for (ssize_t n; r >= 0 && (n = ::read(r, buffer, sizeof buffer)) > 0;) read.append(buffer, size_t(n));
    if (r >= 0) ::close(r);
  });
  EXPECT_EQ(kc::WriteFileAtomically(fifo, fresh, kc::TPipes::WrittenInto), 0);
  reader.join();
  EXPECT_EQ(read, bytes);
  ::alarm(0);
}

TEST_F(AtomicWrite, NameNearTheLengthLimit) {
  const std::string longName = dir.Path(std::string(250, 'n') + ".KCV");
  EXPECT_EQ(kc::WriteFileAtomically(longName, fresh), 0);
  EXPECT_EQ(ReadAll(longName).size(), fresh.size());
  EXPECT_EQ(dir.Names().size(), 1u);
}

// A file bigger than the first read buffer, read whole and in pieces.
TEST(ReadFileBytes, GrowsBeyondTheFirstBuffer) {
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

  for (const size_t bound : {big.size(), big.size() - 1}) {
    std::string pieces;
    const auto read = kc::ReadFileChunks(path, bound, [&](std::span<const uint8_t> chunk) {
      pieces.append(chunk.begin(), chunk.end());
      return true;
    });
    EXPECT_EQ(read.Status, bound == big.size() ? kc::ReadStatus::Ok : kc::ReadStatus::Longer);
    EXPECT_LE(pieces.size(), bound);
    EXPECT_EQ(pieces, big.substr(0, pieces.size()));
    if (bound == big.size()) {
      EXPECT_EQ(pieces, big);
    }
  }
}

// Anything that is no regular file is refused at once, for reading and appending, and
// for replacing unless it is a character device: a pipe with no writer (an open would
// block), a pipe with a writer, a socket, /dev/zero (endless), a directory. A hang ends
// the test through the alarm.
TEST(NotAFile, RefusedWithoutBlocking) {
  TempDir dir;
  const std::string fifo = dir.Path("fifo"), held = dir.Path("held"), sock = dir.Path("sock");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(held.c_str(), 0600), 0);
  const int holder = ::open(held.c_str(), O_RDWR | O_NONBLOCK);  // a reader and a writer
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::write(holder, "abc", 3), 3);
  ASSERT_EQ(::mknod(sock.c_str(), S_IFSOCK | 0600, 0), 0);
  ::alarm(20);
  struct TCase {
    std::string Path;
    int ReadError;
    int WriteError;
  };
  for (const TCase& c : {TCase{fifo, ESPIPE, ESPIPE}, TCase{held, ESPIPE, ESPIPE}, TCase{sock, ESPIPE, ESPIPE},
                         TCase{"/dev/zero", EINVAL, 0}, TCase{dir.Dir(), EISDIR, EISDIR}}) {
    std::vector<uint8_t> bytes;
    const kc::ReadResult whole = kc::ReadFileBytes(c.Path, 1u << 20, bytes);
    EXPECT_EQ(whole.Status, kc::ReadStatus::Failed) << c.Path;
    EXPECT_EQ(whole.Error, c.ReadError) << c.Path;
    EXPECT_EQ(kc::ReadFileChunks(c.Path, 1u << 20, [](auto) { return true; }).Error, c.ReadError) << c.Path;
    EXPECT_EQ(kc::WriteFileAtomically(c.Path, std::vector<uint8_t>(10, 'x')), c.WriteError) << c.Path;
    EXPECT_EQ(kc::AppendToFile(c.Path, "", "x"), c.WriteError) << c.Path;
  }
  ::alarm(0);
  char left[4] = {};
  EXPECT_EQ(::read(holder, left, sizeof left), 3) << "the pipe was read from";
  ::close(holder);
}

// Runs body in a child process as the unprivileged user nobody (65534, no groups); its
// result is the child's exit status. The caller must be root.
int AsNobody(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
      ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

class Permissions : public AtomicWrite {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as an unprivileged user";
    ASSERT_EQ(::chmod(dir.Dir().c_str(), 0777), 0);
  }
  static mode_t ModeOf(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }
};

// A file the user may not write is refused as a plain write would be, and stays whole.
TEST_F(Permissions, ReadOnlyFileIsRefused) {
  WriteAll(target, "old");
  ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  EXPECT_EQ(AsNobody([&] { return kc::WriteFileAtomically(target, fresh); }), EACCES);
  EXPECT_EQ(ReadAll(target), "old");
  EXPECT_EQ(ModeOf(target), 0444u);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"vars.kcv"});
}

// A folder that takes no new file: a writable file in it is written in place.
TEST_F(Permissions, FolderWithoutWritePermissionWritesInPlace) {
  WriteAll(target, std::string(9000, 'o'));  // longer than the new bytes: truncated
  ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(dir.Dir().c_str(), 0755), 0);
  EXPECT_EQ(AsNobody([&] { return kc::WriteFileAtomically(target, fresh); }), 0);
  EXPECT_EQ(ReadAll(target), std::string(fresh.begin(), fresh.end()));
  EXPECT_EQ(AsNobody([&] { return kc::WriteFileAtomically(dir.Path("new.kcv"), fresh); }), EACCES);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"vars.kcv"});
}

// Root saving another user's file keeps its owner, group and mode.
TEST_F(Permissions, OwnerGroupAndModeAreKept) {
  WriteAll(target, "old");
  ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  EXPECT_EQ(kc::WriteFileAtomically(target, fresh), 0);
  struct stat st{};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadAll(target), std::string(fresh.begin(), fresh.end()));
}

// A temporary file left by a process that died is removed before the next save into
// its folder; those of running processes and files that only look similar stay.
TEST_F(AtomicWrite, StaleTemporariesOfDeadProcessesAreRemoved) {
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const std::string stale = ".keshcalc-" + std::to_string(dead) + "-0123abcd.tmp";
  const std::vector<std::string> kept = {".keshcalc-1-0123abcd.tmp", ".keshcalc-" + std::to_string(::getpid()) + "-89abcdef.tmp",
                                         ".keshcalc-0123abcd.tmp", ".keshcalc-" + std::to_string(dead) + "-0123abcd.tmp~",
                                         ".keshcalc-" + std::to_string(dead) + "-0123ABCD.tmp"};
  WriteAll(dir.Path(stale), std::string(1000, 't'));
  for (const std::string& name : kept) WriteAll(dir.Path(name), "t");
  EXPECT_EQ(kc::WriteFileAtomically(target, fresh), 0);
  std::vector<std::string> expected = kept;
  expected.push_back("vars.kcv");
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> names = dir.Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, expected);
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

namespace {

// What someone else may have planted under the name of one of the program's own files
// in a shared folder, and what writing or appending to it gives. The user's own file
// ("victim") is never touched, and the planted name stays what it was.
struct TPlanted {
  const char* Name;
  std::function<bool(const std::string& name, const std::string& victim)> Plant;  // false: skip (needs root)
  int Error;
};

const TPlanted kPlanted[] = {
    {"link to the user's file", [](const std::string& n, const std::string& v) { return ::symlink(v.c_str(), n.c_str()) == 0; },
     ELOOP},
    {"link to a missing file",
     [](const std::string& n, const std::string& v) { return ::symlink((v + ".new").c_str(), n.c_str()) == 0; }, ELOOP},
    {"another user's file",
     [](const std::string& n, const std::string&) {
       WriteAll(n, "theirs");
       return ::chown(n.c_str(), ::geteuid() + 1, ::getegid()) == 0;
     },
     EPERM},
    {"named pipe", [](const std::string& n, const std::string&) { return ::mkfifo(n.c_str(), 0600) == 0; }, ESPIPE},
};

TEST(OwnFile, PlantedNamesAreRefusedAndNothingElseIsWritten) {
  ::alarm(20);  // a pipe must never block
  for (const TPlanted& c : kPlanted) {
    for (const bool append : {false, true}) {
      TempDir dir;
      const std::string name = dir.Path("KeshCalc.Bin"), victim = dir.Path("notes.txt");
      WriteAll(victim, "my notes");
      if (!c.Plant(name, victim)) {
        ::alarm(0);
        GTEST_SKIP() << c.Name << " needs root";
      }
      struct stat before{}, after{};
      ASSERT_EQ(::lstat(name.c_str(), &before), 0);
      const int error = append ? kc::AppendToOwnFile(name, "title\r\n", "line\r\n")
                               : kc::WriteOwnFile(name, std::vector<uint8_t>(184, 0x11));
      EXPECT_EQ(error, c.Error) << c.Name << (append ? ", append" : ", write");
      EXPECT_EQ(kc::IsOwnFileRefusal(error), c.Error != ESPIPE) << c.Name;
      EXPECT_EQ(kc::IsRefusedOwnFile(name), c.Error != ESPIPE) << c.Name;
      EXPECT_EQ(ReadAll(victim), "my notes") << c.Name;
      ASSERT_EQ(::lstat(name.c_str(), &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino) << c.Name;
      EXPECT_EQ(dir.Names().size(), 2u) << c.Name << ": nothing made beside them";
    }
  }
  ::alarm(0);
}

// The user's own file, or none yet: written, appended to, its mode kept.
TEST(OwnFile, OwnFilesAreWrittenAndAppendedTo) {
  TempDir dir;
  const std::string path = dir.Path("keshcalc.conf"), log = dir.Path("errors.log");
  EXPECT_EQ(kc::WriteOwnFile(path, std::vector<uint8_t>{'a', 'b'}), 0);
  EXPECT_EQ(ReadAll(path), "ab");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  EXPECT_EQ(kc::WriteOwnFile(path, std::vector<uint8_t>{'c'}), 0);
  EXPECT_EQ(ReadAll(path), "c");
  struct stat st{};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_FALSE(kc::IsRefusedOwnFile(path));
  EXPECT_EQ(kc::AppendToOwnFile(log, "title\r\n", "one\r\n"), 0);
  EXPECT_EQ(kc::AppendToOwnFile(log, "title\r\n", "two\r\n"), 0);
  EXPECT_EQ(ReadAll(log), "title\r\none\r\ntwo\r\n");
  EXPECT_EQ(kc::WriteOwnFile(dir.Path("absent/keshcalc.conf"), std::vector<uint8_t>{'x'}), ENOENT);
  EXPECT_EQ(kc::AppendToOwnFile(dir.Path("absent/errors.log"), "", "x"), ENOENT);
}

}  // namespace
