// Support for the command-line tests: running the built keshcalc-cli as a child
// process, temporary directories, whole-file reads and writes, expected digit texts.
#pragma once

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

}  // namespace kctest
