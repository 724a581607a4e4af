// SPDX-License-Identifier: GPL-3.0-or-later
// Where the files go: the folders chosen from the environment and portable use (never
// because of the home folder), the paths built from them, and folders made on first need
// with mode 0700.
#include "files/user_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/cli/cli_support.h"

namespace {

// Null stands for an unset variable. Config and State are the expected results, where an empty
// string means the current folder, as ConfigFile shows below when it returns the bare name.
struct FoldersCase {
  const char* Name;
  bool Portable;
  const char* Home;
  const char* XdgConfig;
  const char* XdgState;
  const char* Config;  // expected
  const char* State;
};

class ChooseUserFolders : public testing::TestWithParam<FoldersCase> {};

// Portable is checked apart from the paths because both folders can also come out empty without
// portable use, as in NoHomeStaysHere.
TEST_P(ChooseUserFolders, GivesTheFolders) {
  const FoldersCase& c = GetParam();
  const kc::TUserFolders f = kc::ChooseUserFolders(c.Portable, c.Home, c.XdgConfig, c.XdgState);
  EXPECT_EQ(f.Config, c.Config);
  EXPECT_EQ(f.State, c.State);
  EXPECT_EQ(f.Portable, c.Portable);
}

// An XDG value counts only when it is an absolute path: "cfg" and "./st" give the same result as
// unset ones. The two folders stand or fall together: in RelativeHomeStaysHere the state value
// "/st" is usable, but the config folder has neither an XDG value nor an absolute home to build
// on, so both stay empty.
const FoldersCase kFolders[] = {
    {"Defaults", false, "/home/u", nullptr, nullptr, "/home/u/.config/keshcalc", "/home/u/.local/state/keshcalc"},
    {"XdgValues", false, "/home/u", "/cfg", "/st", "/cfg/keshcalc", "/st/keshcalc"},
    {"EmptyXdgIgnored", false, "/home/u", "", "", "/home/u/.config/keshcalc", "/home/u/.local/state/keshcalc"},
    {"RelativeXdgIgnored", false, "/home/u", "cfg", "./st", "/home/u/.config/keshcalc",
     "/home/u/.local/state/keshcalc"},
    {"XdgWithoutHome", false, nullptr, "/cfg", "/st", "/cfg/keshcalc", "/st/keshcalc"},
    {"NoHomeStaysHere", false, nullptr, nullptr, nullptr, "", ""},
    {"RelativeHomeStaysHere", false, "home", nullptr, "/st", "", ""},
    {"PortableWins", true, "/home/u", "/cfg", "/st", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Env, ChooseUserFolders, testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.Name); });

// A folder holding the settings file "here", seen with the home folder given as "home".
struct PortableCase {
  const char* Name;
  const char* Settings;  // "file", "folder" or "" (none)
  const char* Home;      // "here", "link to here" (the same folder by another path), "elsewhere", "" (unset)
  bool Portable;
};

class IsPortableFolder : public testing::TestWithParam<PortableCase> {};

// Each case builds its own tree: "here" is the folder asked about, "elsewhere" an unrelated home,
// and "link to here" a symbolic link that reaches the first folder under a different path.
TEST_P(IsPortableFolder, TellsAFolderForPortableUse) {
  const PortableCase& c = GetParam();
  kctest::TempDir dir;
  const std::string here = dir.Path("here");
  ASSERT_EQ(::mkdir(here.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(dir.Path("elsewhere").c_str(), 0700), 0);
  ASSERT_EQ(::symlink(here.c_str(), dir.Path("link to here").c_str()), 0);
  // The file is left empty, so its presence alone has to decide, not its contents.
  if (std::string(c.Settings) == "file") kctest::WriteAll(here + "/KeshCalc.Bin", "");
  if (std::string(c.Settings) == "folder") {
    ASSERT_EQ(::mkdir((here + "/KeshCalc.Bin").c_str(), 0700), 0);
  }
  const std::string home = dir.Path(c.Home);
  // An empty Home is passed as null, since the joined path in home would otherwise name something
  // under the temporary folder.
  EXPECT_EQ(kc::IsPortableFolder(here.c_str(), *c.Home ? home.c_str() : nullptr), c.Portable);
}

// The last case has a home whose text differs from the folder's path, so comparing the two strings
// would wrongly answer true; the link has to be followed.
const PortableCase kPortable[] = {
    {"SettingsHere", "file", "elsewhere", true},
    {"SettingsHereWithoutAHome", "file", "", true},
    {"NoSettings", "", "elsewhere", false},
    {"SettingsNameIsAFolder", "folder", "elsewhere", false},
    {"HomeFolderIsNeverPortable", "file", "here", false},
    {"HomeFolderByAnotherPath", "file", "link to here", false},
};
INSTANTIATE_TEST_SUITE_P(Folders, IsPortableFolder, testing::ValuesIn(kPortable),
                         [](const auto& info) { return std::string(info.param.Name); });

class UserFolders : public testing::Test {
 protected:
  // The chosen folders outlive a test, so they are reset here; the first check of the next test
  // below relies on starting from the empty default.
  void TearDown() override { kc::SetUserFolders({}); }
  kctest::TempDir dir;
};

TEST_F(UserFolders, PathsJoinTheFolderAndTheCurrentFolderByDefault) {
  EXPECT_EQ(kc::ConfigFile("KeshCalc.Bin"), "KeshCalc.Bin");
  kc::SetUserFolders({"/cfg/keshcalc", "/st/keshcalc"});
  EXPECT_EQ(kc::ConfigFile("KeshCalc.Bin"), "/cfg/keshcalc/KeshCalc.Bin");
  EXPECT_EQ(kc::StateFile("session.kcl"), "/st/keshcalc/session.kcl");
}

// The last part of the path is the file's own name and is not made; the mode is checked on every
// level created, not just the deepest.
TEST_F(UserFolders, MissingFoldersAreMadeWithMode700) {
  const std::string file = dir.Path("state/deeper/keshcalc/session.kcl");
  ASSERT_EQ(kc::MakeFolderFor(file), 0);
  for (const char* folder : {"state", "state/deeper", "state/deeper/keshcalc"}) {
    struct stat st{};
    ASSERT_EQ(::stat(dir.Path(folder).c_str(), &st), 0) << folder;
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << folder;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
  EXPECT_EQ(kc::MakeFolderFor(file), 0) << "an existing folder is fine";
  EXPECT_EQ(kc::MakeFolderFor("session.kcl"), 0) << "no folder part: the current folder";
}

TEST_F(UserFolders, AFileInThePathIsReported) {
  kctest::WriteAll(dir.Path("plain"), "x");
  // Here the file blocks a folder further down. In the next line it stands exactly where the
  // folder should be, so "already exists" must not pass for success.
  EXPECT_EQ(kc::MakeFolderFor(dir.Path("plain/keshcalc/session.kcl")), ENOTDIR);
  EXPECT_EQ(kc::MakeFolderFor(dir.Path("plain/session.kcl")), ENOTDIR);
}

}  // namespace

namespace {

// The toolkit's settings leave a portable folder only when others may write to it.
TEST(ToolkitFolder, LeavesASharedPortableFolderForTheUsersOwn) {
  const kc::TUserFolders normal{"/home/u/.config/keshcalc", "/home/u/.local/state/keshcalc"}, portable{{}, {}, true};
  using Folder = std::optional<std::string>;
  EXPECT_EQ(kc::ChooseToolkitFolder(normal, true, "/home/u", nullptr), Folder("/home/u/.config/keshcalc"));
  // An empty string is a real answer, the current folder, unlike the nullopt below, which means
  // that no folder is left to use: the portable one is shared and there is neither a home nor an
  // XDG value.
  EXPECT_EQ(kc::ChooseToolkitFolder(portable, false, "/home/u", nullptr), Folder(""));
  EXPECT_EQ(kc::ChooseToolkitFolder(portable, true, "/home/u", nullptr), Folder("/home/u/.config/keshcalc"));
  EXPECT_EQ(kc::ChooseToolkitFolder(portable, true, "/home/u", "/cfg"), Folder("/cfg/keshcalc"));
  EXPECT_EQ(kc::ChooseToolkitFolder(portable, true, nullptr, nullptr), std::nullopt);

  kctest::TempDir dir;
  // Write permission for the group is enough (0775), while reading by others is not (0755). The
  // sticky bit in 01777 changes nothing, as it limits deleting and renaming but still lets others
  // create files.
  for (const auto& [mode, shared] : {std::pair<mode_t, bool>{0700, false}, {0755, false}, {0775, true}, {0777, true},
                                     {01777, true}}) {
    // The mode is set with chmod because, unlike the mode given to mkdir, it is not cut down by
    // the umask.
    ASSERT_EQ(::chmod(dir.Dir().c_str(), mode), 0);
    EXPECT_EQ(kc::OthersMayWriteInto(dir.Dir().c_str()), shared) << std::oct << mode;
  }
  // A folder that cannot be examined counts as shared.
  EXPECT_TRUE(kc::OthersMayWriteInto(dir.Path("missing").c_str()));
}

}  // namespace
