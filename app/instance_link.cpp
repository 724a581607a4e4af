// SPDX-License-Identifier: GPL-3.0-or-later
// The local socket of the running calculator, on plain POSIX sockets (no network
// library to load at every start): its name, the request of a second start and the
// answers of the running one. A lock file beside the socket makes "is one listening?"
// and "listen" one step, so two calculators started at once cannot both take the name.
#include "app/instance_link.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QSocketNotifier>

namespace kc {

namespace {

constexpr int kAnswerWaitMs = 5000;   // a second start waits this long for the answer
constexpr int kRequestWaitMs = 1000;  // the running one waits this long for a request line
constexpr size_t kLineMax = 512;

// FNV-1a, 64 bits: a short, stable name for a folder's path.
unsigned long long PathHash(const std::string& s) {
  unsigned long long h = 14695981039346656037ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string FullPath(const std::string& folder) {
  char resolved[PATH_MAX];
  if (realpath(folder.empty() ? "." : folder.c_str(), resolved)) return resolved;
  return folder;
}

bool AddressOf(const std::string& path, sockaddr_un& a) {
  a = {};
  a.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof(a.sun_path)) return false;
  std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// A connected socket to path, or -1.
int ConnectTo(const std::string& path) {
  sockaddr_un a;
  if (!AddressOf(path, a)) return -1;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof(a)) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool SendAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// One line from fd (without its "\n") within waitMs, or false.
bool ReadLine(int fd, int waitMs, std::string& line) {
  line.clear();
  char c;
  while (line.size() < kLineMax) {
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, waitMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = recv(fd, &c, 1, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    if (c == '\n') return true;
    line += c;
  }
  return false;
}

// The lock beside the socket, held while it exists.
class TLock {
 public:
  explicit TLock(const std::string& path) : fd_(open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ >= 0)
      while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~TLock() {
    if (fd_ >= 0) close(fd_);
  }
  TLock(const TLock&) = delete;
  TLock& operator=(const TLock&) = delete;

 private:
  int fd_;
};

}  // namespace

std::string InstanceSocketPath(const std::string& stateFolder) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || runtime[0] != '/') return {};
  struct stat st;
  if (stat(runtime, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0) return {};
  char name[40];
  std::snprintf(name, sizeof(name), "/keshcalc-%016llx.socket", PathHash(FullPath(stateFolder)));
  std::string path = std::string(runtime) + name;
  sockaddr_un a;
  return AddressOf(path + ".lock", a) ? path : std::string();
}

bool SummonRunning(const std::string& path, const std::string& startupId) {
  const int fd = ConnectTo(path);
  if (fd < 0) return false;
  std::string id = startupId.substr(0, kLineMax - 16);
  for (char& c : id)
    if (c == '\n' || c == '\r') c = ' ';
  std::string answer;
  const bool answered = SendAll(fd, "raise " + id + "\n") && ReadLine(fd, kAnswerWaitMs, answer) && answer == "ok";
  close(fd);
  return answered;
}

TInstanceServer::~TInstanceServer() {
  if (fd_ < 0) return;
  close(fd_);
  // The name goes only while it is still this server's socket.
  TLock lock(path_);
  struct stat st;
  if (lstat(path_.c_str(), &st) == 0 && (unsigned long long)st.st_ino == inode_) unlink(path_.c_str());
}

TInstanceServer::TClaim TInstanceServer::Listen(const std::string& path) {
  sockaddr_un a;
  if (fd_ >= 0 || !AddressOf(path, a)) return TClaim::Unavailable;
  TLock lock(path);
  if (const int running = ConnectTo(path); running >= 0) {  // another calculator serves here
    close(running);
    return TClaim::AnotherRuns;
  }
  unlink(path.c_str());  // left by a calculator that was killed
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return TClaim::Unavailable;
  struct stat st;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof(a)) != 0 || listen(fd, 8) != 0 ||
      lstat(path.c_str(), &st) != 0) {
    close(fd);
    return TClaim::Unavailable;
  }
  fd_ = fd;
  path_ = path;
  inode_ = (unsigned long long)st.st_ino;
  return TClaim::Listening;
}

void TInstanceServer::Watch() {
  if (fd_ < 0 || notifier_) return;
  notifier_ = new QSocketNotifier(qintptr(fd_), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TInstanceServer::AcceptAll);
  AcceptAll();  // a request that came before the event loop ran
}

void TInstanceServer::AcceptAll() {
  for (;;) {
    const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
      if (errno == EINTR) continue;
      return;  // none waiting (EAGAIN), or an error the next request may not have
    }
    // Only this user's programs are heard (the folder lets no one else in anyway).
    ucred peer{};
    socklen_t size = sizeof(peer);
    std::string line;
    const bool own = getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
    if (own && ReadLine(client, kRequestWaitMs, line) && line.compare(0, 5, "raise") == 0) {
      SendAll(client, "ok\n");
      close(client);
      emit Summoned(QByteArray::fromStdString(line.size() > 6 ? line.substr(6) : std::string()));
    } else {
      close(client);
    }
  }
}

}  // namespace kc
