// SPDX-License-Identifier: GPL-3.0-or-later
// Support for the command-line tests: running the built keshcalc-cli as a child
// process, temporary directories, whole-file reads and writes, expected digit texts.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kctest {

struct CliRun {
  std::string Out;
  std::string Err;
  int Exit = -1;  // the exit status, or -1 when the process did not exit normally
};

// Runs keshcalc-cli with args, feeding input on standard input.
CliRun RunCli(const std::vector<std::string>& args, const std::string& input = {});

// Where a child's standard streams come from and the limits it runs under.
struct CliSetup {
  std::string StdinPath;     // empty: standard input closed
  std::string StdoutPath;    // empty: a file whose contents become CliRun::Out
  size_t AddressSpace = 0;   // RLIMIT_AS in bytes; 0: unlimited
};

// Runs keshcalc-cli with args as setup says; standard error is captured.
CliRun RunCliWith(const std::vector<std::string>& args, const CliSetup& setup);

// The path of the built keshcalc-cli.
const char* CliPath();

// A fresh empty directory for one test, removed with everything in it on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  const std::string& Dir() const { return dir_; }
  // The names in the directory, sorted.
  std::vector<std::string> Names() const;

 private:
  std::string dir_;
};

std::string ReadAll(const std::string& path);

// The 255 most significant binary digits of the integer part of v (v >= 2^255).
std::string Leading255BinaryDigits(long double v);
void WriteAll(const std::string& path, const std::string& bytes);

// Runs f(0), ..., f(n - 1) at once, each in a child process of its own whose exit code is
// what f returns; waits for them all and gives their exit codes (-1 for one that did
// not exit).
std::vector<int> RunInChildren(int n, const std::function<int(int)>& f);

}  // namespace kctest
