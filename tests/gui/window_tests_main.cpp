// SPDX-License-Identifier: GPL-3.0-or-later
// The main function of kc_window_tests: runs the window test named by the first argument
// with the arguments after it (see test_main.h), with a home folder of its own: the
// toolkit's dialogs keep their settings under the home folder (~/.config/QtProject.conf),
// and a test must leave the home of whoever runs it alone.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <QByteArray>
#include <QTemporaryDir>

#include "tests/gui/test_main.h"

namespace kc::test {
namespace {

std::map<std::string, TWindowTest>& Registry() {
  static std::map<std::string, TWindowTest> tests;
  return tests;
}

}  // namespace

bool RegisterWindowTest(const char* file, TWindowTest run) {
  std::string name = file;
  if (const auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
  if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return Registry().emplace(name, run).second;
}

}  // namespace kc::test

int main(int argc, char** argv) {
  const auto& tests = kc::test::Registry();
  const auto found = argc >= 2 ? tests.find(argv[1]) : tests.end();
  if (found == tests.end()) {
    std::fprintf(stderr, "usage: %s TEST [Qt Test arguments]; the tests:\n", argv[0]);
    for (const auto& [name, run] : tests) std::fprintf(stderr, "  %s\n", name.c_str());
    return 2;
  }
  QTemporaryDir home;
  if (!home.isValid()) {
    std::fprintf(stderr, "%s: cannot make a temporary home folder\n", argv[0]);
    return 2;
  }
  // The per-user folders default to folders in the home folder.
  setenv("HOME", home.path().toLocal8Bit().constData(), 1);
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) unsetenv(name);
  // The test sees the program's name and then its own arguments.
  std::vector<char*> args{argv[0]};
  args.insert(args.end(), argv + 2, argv + argc);
  args.push_back(nullptr);
  return found->second(argc - 1, args.data());
}
