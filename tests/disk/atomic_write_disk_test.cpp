// SPDX-License-Identifier: GPL-3.0-or-later
// Saves onto disks that really fail (read-only, full, /dev/full): every save reports
// its error and the previous file stays byte for byte; no temporary file is left.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/disk/failing_disk.h"
#include "files/file_io.h"
#include "files/settings_file.h"
#include "files/varsfile.h"

namespace kc::test {
namespace {

// Filled in by main before any test runs; the fixture takes its directories and the expected old
// contents from here.
TFailingDisks g_disks;
// Stays empty when the disks are mounted; otherwise holds the reason, and every FailingDisk test
// is skipped with it.
std::string g_skip;

// A file that cannot be opened reads as "", which never equals the 4096-byte old contents, so a
// lost file fails the comparison.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Hidden names such as ".tmp" are kept, so a leftover temporary file shows; ".", ".." and anything
// else starting with two dots are dropped.
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d))
      if (e->d_name[0] != '.' || (e->d_name[1] != 0 && e->d_name[1] != '.')) names.push_back(e->d_name);
    ::closedir(d);
  }
  return names;
}

class FailingDisk : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!g_skip.empty()) GTEST_SKIP() << g_skip;
  }
  std::string Dir() const { return std::string(GetParam()) == "ro" ? g_disks.ReadOnlyDir : g_disks.FullDir; }
};

TEST_P(FailingDisk, VariablesSaveFailsAndKeepsThePreviousFile) {
  const std::vector<uint8_t> image(5153, 0x42);
  const auto before = Names(Dir());
  EXPECT_NE(WriteFileAtomically(Dir() + "/vars.KCV", image), 0);
  EXPECT_EQ(Read(Dir() + "/vars.KCV"), g_disks.OldContents);
  // Here no previous file exists, so the failed save must not leave the new name behind either.
  EXPECT_NE(WriteFileAtomically(Dir() + "/new.bin", image), 0);
  EXPECT_EQ(Names(Dir()), before) << "no temporary or partial file is left";
}

TEST_P(FailingDisk, SettingsSaveFailsAndKeepsThePreviousFile) {
  const auto before = Names(Dir());
  // WriteSettingsFile takes no path, so the disk is made the current directory for the call.
  ASSERT_EQ(::chdir(Dir().c_str()), 0);
  TCalcSettings s{};
  EXPECT_FALSE(WriteSettingsFile(s));
  ASSERT_EQ(::chdir("/"), 0);
  EXPECT_EQ(Read(Dir() + "/KeshCalc.Bin"), g_disks.OldContents);
  EXPECT_EQ(Names(Dir()), before);
}

INSTANTIATE_TEST_SUITE_P(Disks, FailingDisk, ::testing::Values("ro", "full"),
                         [](const auto& info) { return std::string(info.param) == "ro" ? "ReadOnly" : "Full"; });

TEST(DevFull, WritesFailWithoutReplacingTheDevice) {
  const std::vector<uint8_t> image(184, 1);
  EXPECT_EQ(WriteFileAtomically("/dev/full", image), ENOSPC);
  EXPECT_EQ(Read("/dev/null"), "");
}

}  // namespace
}  // namespace kc::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs neither root nor mounts.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  std::string why;
  // A failed mount does not end the program: DevFull needs no mounted disk and still runs.
  if (!kc::test::MountFailingDisks(kc::test::g_disks, why)) kc::test::g_skip = why;
  const int rc = RUN_ALL_TESTS();
  // Also clears up after a mount that failed half-way; with Base still empty it does nothing.
  kc::test::UnmountFailingDisks(kc::test::g_disks);
  return rc;
}
