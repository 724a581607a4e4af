// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged settings files, generated from the default and the hand-written fixtures:
// every truncation, every single-bit flip, one byte too many, 1 MiB, a directory in the
// file's place. A file is either read (whatever its bytes, the record stays within the
// values the program can apply) or counts as missing; nothing crashes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "files/settings_file.h"
#include "tests/files/settings_fixtures.h"
#include "files/settings_record.h"

namespace kc {
namespace {

// A temporary current directory for the fixed file name.
class SettingsFileDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kc-settings-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_EQ(::getcwd(previous_, sizeof previous_), previous_);
    ASSERT_EQ(::chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(::chdir(previous_), 0);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  static void Write(const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen("KeshCalc.Bin", "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) {
      ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    }
    ASSERT_EQ(std::fclose(f), 0);
  }

 private:
  std::string dir_;
  char previous_[4096] = {};
};

// What the window relies on after any load.
void ExpectApplicable(const TCalcSettings& s) {
  EXPECT_LE(s.AnswerBase, 5);
  EXPECT_TRUE(s.UserBase == 0 || (s.UserBase >= 2 && s.UserBase <= 36));
  EXPECT_FALSE(s.AnswerBase == 4 && s.UserBase == 0);
  EXPECT_LE(s.InputFont.NameLen, 32);
  EXPECT_LE(s.LogFont.NameLen, 32);
  // The record's image loads back to the same record.
  const TSettingsImage image = SettingsToImage(s);
  TCalcSettings again{};
  LoadSettingsImage(again, image.data(), image.size());
  EXPECT_EQ(SettingsToImage(again), image);
}

std::vector<uint8_t> Bytes(const TSettingsImage& image) { return {image.begin(), image.end()}; }

TEST_F(SettingsFileDamage, EveryTruncationCountsAsMissing) {
  for (const TSettingsImage* fixture : {&fixtures::kDefaults, &fixtures::kCustom}) {
    for (size_t n = 0; n < kSettingsSize; ++n) {
      Write(std::vector<uint8_t>(fixture->begin(), fixture->begin() + long(n)));
      TCalcSettings s{};
      EXPECT_FALSE(ReadSettingsFile(s)) << n;
    }
  }
}

TEST_F(SettingsFileDamage, EverySingleBitFlipIsReadIntoAnApplicableRecord) {
  for (const TSettingsImage* fixture : {&fixtures::kDefaults, &fixtures::kCustom}) {
    for (size_t bit = 0; bit < kSettingsSize * 8; ++bit) {
      std::vector<uint8_t> bytes = Bytes(*fixture);
      bytes[bit / 8] ^= uint8_t(1u << (bit % 8));
      Write(bytes);
      TCalcSettings s{};
      ASSERT_TRUE(ReadSettingsFile(s)) << bit;
      ExpectApplicable(s);
      if (HasFailure()) FAIL() << "bit " << bit;
    }
  }
}

TEST_F(SettingsFileDamage, LongerFilesGiveTheirFirst184Bytes) {
  for (size_t size : {kSettingsSize + 1, size_t(1) << 20}) {
    std::vector<uint8_t> bytes(size, 0xEE);
    std::copy(fixtures::kCustom.begin(), fixtures::kCustom.end(), bytes.begin());
    Write(bytes);
    TCalcSettings s{};
    ASSERT_TRUE(ReadSettingsFile(s)) << size;
    TCalcSettings expected{};
    LoadSettingsImage(expected, fixtures::kCustom.data(), kSettingsSize);
    EXPECT_EQ(SettingsToImage(s), SettingsToImage(expected)) << size;
  }
}

TEST_F(SettingsFileDamage, DirectoryInThePlaceIsMissingAndCannotBeWritten) {
  ASSERT_EQ(::mkdir("KeshCalc.Bin", 0755), 0);
  TCalcSettings s{};
  EXPECT_FALSE(ReadSettingsFile(s));
  EXPECT_FALSE(WriteSettingsFile(s));
  struct stat st{};
  ASSERT_EQ(::stat("KeshCalc.Bin", &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

}  // namespace
}  // namespace kc
