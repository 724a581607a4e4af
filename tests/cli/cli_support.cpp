// SPDX-License-Identifier: GPL-3.0-or-later
// Child-process runner, temporary directories and expected digits for the command-line tests.
#include "tests/cli/cli_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Runs the program under test with its standard streams tied to files in a temporary directory, so
// a large output cannot block the child on a full pipe. Both runners wait for the child, then read
// the files into the result before the directory is removed on return. One uses posix_spawn; the
// other forks, to close standard input or limit memory before exec.
extern char** environ;

namespace kctest {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "kc-cli-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so it needs the string's own writable
  // buffer.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  fs::remove_all(dir_, ec);
}

std::vector<std::string> TempDir::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Leading255BinaryDigits(long double v) {
  int exponent = 0;
  const long double m = std::frexp(v, &exponent);  // v = m * 2^exponent, m in [0.5, 1)
  const auto bits = static_cast<unsigned long long>(std::ldexp(m, 64));
  std::string digits;
  for (int i = 63; i >= 0; --i) digits += (bits >> i & 1) ? '1' : '0';
  // frexp's exponent is the number of integer digits, at least 256 here. For 2^255, m is 0.5 and
  // exponent 256: the 64 digits are 1 and 63 zeros, padded to 256, then cut to the leading 255.
  digits.resize(static_cast<size_t>(exponent), '0');
  digits.resize(255);
  return digits;
}

CliRun RunCli(const std::vector<std::string>& args, const std::string& input) {
  TempDir io;
  const std::string in = io.Path("in"), out = io.Path("out"), err = io.Path("err");
  WriteAll(in, input);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

  std::vector<char*> argv;
  std::string program = KESHCALC_CLI_PATH;
  argv.push_back(program.data());
  // argv needs writable char pointers, so the arguments are copied; the copies must stay alive and
  // unchanged until the spawn.
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  CliRun run;
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + program);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Out = ReadAll(out);
  run.Err = ReadAll(err);
  return run;
}

const char* CliPath() { return KESHCALC_CLI_PATH; }

CliRun RunCliWith(const std::vector<std::string>& args, const CliSetup& setup) {
  TempDir io;
  const std::string out = setup.StdoutPath.empty() ? io.Path("out") : setup.StdoutPath;
  const std::string err = io.Path("err");
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  std::string program = KESHCALC_CLI_PATH;
  argv.push_back(program.data());
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The strings and argv are built before the fork because allocating memory is not
  // async-signal-safe.
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec.
    ::close(0);
    // With descriptor 0 just closed, open must return 0, the lowest free one.
    if (!setup.StdinPath.empty() && ::open(setup.StdinPath.c_str(), O_RDONLY) != 0) ::_exit(127);
    // When standard input stays closed, this open itself gets descriptor 0. O_CLOEXEC closes it
    // again at exec, while the dup2 copies on 1 and 2 stay open.
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(127);
    if (setup.AddressSpace != 0) {
      const rlimit limit{setup.AddressSpace, setup.AddressSpace};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(127);
    }
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  CliRun run;
  run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Output sent to a caller's path is not read back, so Out stays empty.
  run.Out = setup.StdoutPath.empty() ? ReadAll(out) : std::string();
  run.Err = ReadAll(err);
  return run;
}

std::vector<int> RunInChildren(int n, const std::function<int(int)>& f) {
  std::vector<pid_t> children;
  for (int i = 0; i < n; ++i) {
    const pid_t pid = ::fork();
    // _exit keeps the child from running the parent's exit handlers or flushing its inherited
    // stdio buffers. Only the low 8 bits of f's result survive: 256 reads as 0.
    if (pid == 0) ::_exit(f(i));
    children.push_back(pid);
  }
  std::vector<int> codes;
  for (const pid_t pid : children) {
    int status = 0;
    // A failed fork left -1 in the list, and waitpid(-1) would take the status of some other
    // child; the check gives that slot -1 instead.
    const bool waited = pid > 0 && ::waitpid(pid, &status, 0) == pid;
    codes.push_back(waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  return codes;
}

}  // namespace kctest
