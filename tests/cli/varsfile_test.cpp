// The variables file module: the byte image against a hand-built one, round trips,
// every refusal (engine untouched), the bounded read and the atomic write.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "cp1251.h"
#include "engine.h"
#include "kmath.h"
#include "cli_support.h"
#include "varsfile.h"

namespace {

using kc::TCalcEngine;
using kctest::ReadAll;
using kctest::TempDir;
using kctest::WriteAll;

std::unique_ptr<TCalcEngine> NewEngine() {
  auto e = std::make_unique<TCalcEngine>();
  kc::EngineInit(*e);
  return e;
}

// Evaluates a UTF-8 expression in radian mode.
void Calc(TCalcEngine& e, std::string_view text) { kc::CalcExpression(e, kc::Utf8ToCp1251(text), false); }

// The engine's table (names as held, the 10 significant bytes of each value) and its
// counts as bytes, for "nothing changed" comparisons.
std::vector<uint8_t> Snapshot(const TCalcEngine& e) {
  std::vector<uint8_t> s;
  for (const kc::TVariable& v : e.VarTable) {
    s.push_back(v.NameLen);
    s.insert(s.end(), v.Name, v.Name + kc::kNameMax);
    const auto* value = reinterpret_cast<const uint8_t*>(&v.Value);
    s.insert(s.end(), value, value + 10);
  }
  for (uint16_t n : {e.VarCount, e.Core.CommittedVarCount}) {
    s.push_back(static_cast<uint8_t>(n));
    s.push_back(static_cast<uint8_t>(n >> 8));
  }
  return s;
}

std::vector<uint8_t> Encoded(const TCalcEngine& e) {
  kc::VarsImage image;
  kc::EncodeVars(e, image);
  return {image.begin(), image.end()};
}

TEST(VarsImage, MatchesHandBuiltBytes) {
  auto e = NewEngine();
  Calc(*e, "dim a, bc");
  Calc(*e, "a=1");
  Calc(*e, "bc=-2.5");

  std::vector<uint8_t> expected(5153, 0);
  expected[0] = 2;  // count, little-endian
  // Entry 1 at 2 + 51: "A" = 1.0 (significand 8000000000000000, exponent 3FFF).
  const uint8_t entry1[] = {1, 'A'};
  const uint8_t one[] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  // Entry 2 at 2 + 102: "BC" = -2.5 (significand A000000000000000, sign and exponent C000).
  const uint8_t entry2[] = {2, 'B', 'C'};
  const uint8_t minusTwoAndAHalf[] = {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0};
  std::memcpy(&expected[53], entry1, sizeof entry1);
  std::memcpy(&expected[53 + 41], one, sizeof one);
  std::memcpy(&expected[104], entry2, sizeof entry2);
  std::memcpy(&expected[104 + 41], minusTwoAndAHalf, sizeof minusTwoAndAHalf);

  EXPECT_EQ(Encoded(*e), expected);
}

TEST(VarsImage, ExtendedValuesKeepEveryBit) {
  const kc::Real values[] = {0.0L, -0.0L, 1.0L / 3, std::numeric_limits<kc::Real>::max(),
                             std::numeric_limits<kc::Real>::denorm_min(), -std::numeric_limits<kc::Real>::infinity(),
                             std::numeric_limits<kc::Real>::quiet_NaN()};
  for (kc::Real v : values) {
    uint8_t image[10];
    kc::PutExtended(image, v);
    const kc::Real back = kc::GetExtended(image);
    EXPECT_EQ(std::memcmp(&back, &v, 10), 0) << static_cast<double>(v);
  }
  uint8_t pi[10];
  kc::PutExtended(pi, kc::kPi);
  const uint8_t piImage[] = {0x35, 0xC2, 0x68, 0x21, 0xA2, 0xDA, 0x0F, 0xC9, 0x00, 0x40};
  EXPECT_EQ(std::memcmp(pi, piImage, 10), 0);
}

TEST(VarsImage, RoundTripRestoresTheTable) {
  auto source = NewEngine();
  Calc(*source, "dim x, длина, " + std::string(40, 'N'));
  Calc(*source, "x=1/3");
  Calc(*source, "ДЛИНА=-10^4000");
  Calc(*source, "dim a, b, 5");  // a failed declaration leaves names above the count
  const auto image = Encoded(*source);

  auto target = NewEngine();
  Calc(*target, "dim old");
  ASSERT_EQ(kc::DecodeVars(image, *target), kc::VarsLoad::Ok);
  EXPECT_EQ(Snapshot(*target), Snapshot(*source));
  EXPECT_EQ(Encoded(*target), image);

  Calc(*target, "x*3");
  EXPECT_EQ(target->ResultText.View(), "1");
  Calc(*target, "old");
  EXPECT_EQ(target->CalcStatus, kc::stUnknownIdent);
  Calc(*target, "dim y");  // the loaded count is committed: declaring goes on after it
  EXPECT_EQ(target->VarCount, 4);
}

// A refused image: a valid one with three variables, then damaged.
struct Damage {
  const char* Name;
  size_t Size;
  size_t Offset;  // byte to overwrite with Byte, when inside the image
  uint8_t Byte;
  kc::VarsLoad Expected;
};

void PrintTo(const Damage& row, std::ostream* os) { *os << row.Name; }

class VarsRefusal : public testing::TestWithParam<Damage> {};

TEST_P(VarsRefusal, LeavesTheEngineUntouched) {
  const Damage& d = GetParam();
  auto source = NewEngine();
  Calc(*source, "dim p, q, r");
  auto image = Encoded(*source);
  image.resize(d.Size);
  if (d.Offset < image.size()) image[d.Offset] = d.Byte;

  auto e = NewEngine();
  Calc(*e, "dim keep");
  Calc(*e, "keep=5");
  const auto before = Snapshot(*e);
  EXPECT_EQ(kc::DecodeVars(image, *e), d.Expected);
  EXPECT_EQ(Snapshot(*e), before);
}

INSTANTIATE_TEST_SUITE_P(VarsImage, VarsRefusal, testing::ValuesIn(std::vector<Damage>{
    {"Empty", 0, 5153, 0, kc::VarsLoad::TooShort},
    {"OneByte", 1, 5153, 0, kc::VarsLoad::TooShort},
    {"CountOnly", 2, 5153, 0, kc::VarsLoad::TooShort},
    {"OneByteShort", 5152, 5153, 0, kc::VarsLoad::TooShort},
    {"Count101", 5153, 0, 101, kc::VarsLoad::CountTooLarge},
    {"CountHighByte", 5153, 1, 1, kc::VarsLoad::CountTooLarge},
    {"FirstNameLength41", 5153, 53, 41, kc::VarsLoad::NameTooLong},
    {"LastUsedNameLength255", 5153, 2 + 51 * 3, 255, kc::VarsLoad::NameTooLong},
}), [](const auto& info) { return std::string(info.param.Name); });

// Accepted images that look odd: what lies outside the used entries is not checked.
TEST(VarsImage, OnlyUsedEntriesAreChecked) {
  auto source = NewEngine();
  Calc(*source, "dim p");
  auto image = Encoded(*source);
  image[2] = 77;                // entry 0's length byte: entry 0 never holds a variable
  image[2 + 51 * 2] = 200;      // an entry above the count
  image.push_back(0xEE);        // bytes beyond 5153 are ignored
  auto e = NewEngine();
  ASSERT_EQ(kc::DecodeVars(image, *e), kc::VarsLoad::Ok);
  EXPECT_EQ(e->VarCount, 1);
  Calc(*e, "p+1");
  EXPECT_EQ(e->ResultText.View(), "1");
  Calc(*e, "dim s");  // overwrites the odd entry above the count
  Calc(*e, "s=2");
  EXPECT_EQ(e->ResultText.View(), "S=2");
}

TEST(VarsImage, FullTableOf100LongNames) {
  auto source = NewEngine();
  for (int i = 0; i < 100; ++i) {
    std::string name(40, 'Z');
    name.replace(0, 3, std::to_string(100 + i));
    name[0] = 'V';
    Calc(*source, "dim " + name);
    ASSERT_EQ(source->CalcStatus, kc::stDeclared) << name;
  }
  auto e = NewEngine();
  ASSERT_EQ(kc::DecodeVars(Encoded(*source), *e), kc::VarsLoad::Ok);
  EXPECT_EQ(e->VarCount, 100);
  Calc(*e, "dim one_more");
  EXPECT_EQ(e->CalcStatus, kc::stTooManyVars);
}

// The file helpers.
TEST(VarsFileRead, BoundedRead) {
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

}  // namespace
