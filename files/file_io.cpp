// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX file helpers: a bounded whole-file read, a write through a temporary file
// and a rename, and an append through one descriptor. Short writes and interruptions
// are resumed (and a full or empty non-blocking descriptor waited on); every write,
// flush and close is checked.
#include "files/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

namespace kc {

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

namespace {

// The first buffer of a file whose size is not known in advance (a pipe, a device).
constexpr size_t kFirstChunk = 64 * 1024;

// Temporary files are named ".keshcalc-<pid>-<8 hex digits>.tmp", so that one left by a
// process that has died (killed during a save) can be told from one in use.
constexpr char kTempPrefix[] = ".keshcalc-";
constexpr char kTempSuffix[] = ".tmp";

// The pid of the process that created the temporary file name, or 0 when name is none of ours.
pid_t TemporaryOwner(std::string_view name) {
  const std::string_view prefix = kTempPrefix, suffix = kTempSuffix;
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) return 0;
  name = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  const size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 9 || name.size() - dash - 1 != 8) return 0;
  pid_t pid = 0;
  for (const char c : name.substr(0, dash)) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  for (const char c : name.substr(dash + 1))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return 0;
  return pid;
}

// Opens a new temporary file in the folder open as dirFd (created exclusively and never
// through a link, so nothing is clobbered); its name goes to tempName. The name is short,
// so that a target name near the length limit works.
int OpenTemporary(int dirFd, std::string& tempName) {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  const pid_t pid = ::getpid();
  uint64_t seed = static_cast<uint64_t>(ts.tv_nsec) ^ (static_cast<uint64_t>(pid) << 32);
  for (int attempt = 0; attempt < 100; ++attempt) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    char name[48];
    std::snprintf(name, sizeof name, "%s%d-%08x%s", kTempPrefix, int(pid), static_cast<unsigned>(seed >> 32),
                  kTempSuffix);
    tempName = name;
    const int fd = ::openat(dirFd, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// What may be opened besides regular files.
enum class TKinds : uint8_t { FilesOnly, Devices, DevicesAndPipes };

// Whether the file at path may be opened: a regular file always, a character device
// (such as /dev/null or /dev/full) and a named pipe only when kinds allows them. 0 or the
// refusal's errno.
int CheckKind(const struct stat& st, TKinds kinds) {
  if (S_ISREG(st.st_mode) || (kinds != TKinds::FilesOnly && S_ISCHR(st.st_mode)) ||
      (kinds == TKinds::DevicesAndPipes && S_ISFIFO(st.st_mode)))
    return 0;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) return ESPIPE;
  return EINVAL;
}

// The descriptor fd opened without blocking, once its check gave err: back to blocking
// writes when err is 0 (so that a busy device is waited for rather than refused), else
// closed. fd, or -1 with errno set.
int KeptIfChecked(int fd, int err) {
  if (err == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) err = errno;
  if (err == 0) return fd;
  ::close(fd);
  errno = err;
  return -1;
}

// Opens path with flags without ever blocking (a pipe with no writer, a device) and
// refuses anything that kinds does not allow: the descriptor, or -1 with errno set. The
// kind is looked at before the open, so that no device is opened for nothing, and again
// on the descriptor, in case the name changed in between. A named pipe that is allowed
// but has no reader yet is opened waiting for one, as a shell redirection waits.
int OpenChecked(const std::string& path, int flags, TKinds kinds, struct stat& st) {
  if (::stat(path.c_str(), &st) == 0) {
    if (const int err = CheckKind(st, kinds)) {
      errno = err;
      return -1;
    }
  }
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0 && errno == ENXIO && kinds == TKinds::DevicesAndPipes && S_ISFIFO(st.st_mode))
    fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return -1;
  return KeptIfChecked(fd, ::fstat(fd, &st) == 0 ? CheckKind(st, kinds) : errno);
}

// Writes bytes over the file open as fd (a device or pipe, or a file whose folder takes
// no new file): truncated when it is a regular file, written, flushed and checked; errno or 0.
int WriteInPlace(int fd, const struct stat& st, std::span<const uint8_t> bytes) {
  int err = 0;
  if (S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) err = errno;
  if (err == 0) err = WriteAll(fd, bytes.data(), bytes.size());
  if (err == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) err = errno;
  // A regular file must now hold exactly the bytes (nothing appended to it meanwhile).
  struct stat after{};
  if (err == 0 && S_ISREG(st.st_mode) && (::fstat(fd, &after) != 0 || size_t(after.st_size) != bytes.size()))
    err = EIO;
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

// The descriptor of this process that path names (/dev/stdout, /dev/fd/N, /proc/self/fd/N,
// or a symbolic link to one of them), or -1. Each link is followed by hand, since the
// last step of such a name leads to what the descriptor is open on (the file, or
// "pipe:[...]"), not to the descriptor.
int OwnDescriptorNamed(std::string path) {
  const std::string ownFds = "/proc/" + std::to_string(::getpid()) + "/fd";
  for (int hop = 0; hop < 40; ++hop) {
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const bool number = !name.empty() && name.size() <= 9 &&
                        std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (number) {
      if (char* dir = ::realpath(DirectoryOf(path).c_str(), nullptr)) {
        const bool own = ownFds == dir;
        std::free(dir);
        if (own) return std::stoi(name);
      }
    }
    char target[4096];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    if (n <= 0 || size_t(n) == sizeof target) return -1;
    const std::string next(target, size_t(n));
    path = next.front() == '/' ? next : DirectoryOf(path) + "/" + next;
  }
  return -1;
}

// Writes bytes through the descriptor fd, which the caller keeps open, from where it
// stands (a file is neither truncated nor replaced), and flushes it where it can be.
int WriteThrough(int fd, std::span<const uint8_t> bytes) {
  int err = WriteAll(fd, bytes.data(), bytes.size());
  if (err == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) err = errno;
  return err;
}

// The last part of path (the name in its folder).
std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Opens the folder that holds path for the calls relative to it; -1 with errno set. A
// folder that may be searched but not listed is opened for its names alone.
int OpenFolderOf(const std::string& path) {
  const std::string dir = DirectoryOf(path);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd >= 0 || errno != EACCES ? fd : ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Closes a descriptor when it goes out of scope.
struct TCloser {
  int Fd;
  ~TCloser() {
    if (Fd >= 0) ::close(Fd);
  }
};

// Removes from the folder open as dirFd the temporary files of this user's that saves of
// processes no longer running left behind (a save killed part-way); those of running
// processes stay.
void RemoveStaleTemporaries(int dirFd) {
  const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return;
  DIR* d = ::fdopendir(listFd);
  if (!d) {
    ::close(listFd);
    return;
  }
  const pid_t self = ::getpid();
  while (const dirent* e = ::readdir(d)) {
    const pid_t owner = TemporaryOwner(e->d_name);
    if (owner <= 0 || owner == self || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
    struct stat st{};
    if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_uid == ::geteuid())
      ::unlinkat(dirFd, e->d_name, 0);
  }
  ::closedir(d);
}

// Replaces the file name in the folder open as dirFd with bytes: a temporary file beside
// it, written and flushed, then renamed over the name, and the folder flushed. existing is
// the file now there (st_mode 0 for none), open for writing as targetFd (or -1): the new
// file takes its mode, and its owner and group where the process may give them, and when
// the folder takes no new file the file is written in place through targetFd instead.
// Takes targetFd over; errno or 0, the previous file untouched on failure.
int ReplaceInFolder(int dirFd, const std::string& name, const struct stat& existing, int targetFd,
                    std::span<const uint8_t> bytes) {
  RemoveStaleTemporaries(dirFd);
  std::string tempName;
  const int fd = OpenTemporary(dirFd, tempName);
  if (fd < 0) {
    const int err = errno;
    // A folder that takes no new file, but a file that may be written: written in place.
    if (targetFd >= 0 && (err == EACCES || err == EPERM)) return WriteInPlace(targetFd, existing, bytes);
    if (targetFd >= 0) ::close(targetFd);
    return err;
  }
  if (targetFd >= 0) ::close(targetFd);
  // The mode is set after the owner, which may clear set-id bits.
  if (existing.st_mode != 0) {
    if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())
      (void)!::fchown(fd, existing.st_uid, existing.st_gid);
    ::fchmod(fd, existing.st_mode & 07777);
  }
  int err = WriteAll(fd, bytes.data(), bytes.size());
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::renameat(dirFd, tempName.c_str(), dirFd, name.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlinkat(dirFd, tempName.c_str(), 0);
    return err;
  }
  ::fsync(dirFd);  // the rename itself durable (where the folder could be opened for it)
  return 0;
}

// 0 when st is a regular file of this user's, else the refusal's errno: ELOOP for a
// symbolic link, EPERM for another user's file, as CheckKind for anything else.
int CheckOwnFile(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return ELOOP;
  if (const int err = CheckKind(st, TKinds::FilesOnly)) return err;
  return st.st_uid == ::geteuid() ? 0 : EPERM;
}

// OpenOwnFile for the name in the folder open as dirFd.
int OpenOwnAt(int dirFd, const std::string& name, int flags, struct stat& st, mode_t mode = 0666) {
  const int fd = ::openat(dirFd, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  return KeptIfChecked(fd, ::fstat(fd, &st) == 0 ? CheckOwnFile(st) : errno);
}

// Writes the header of a file just made (created) and then bytes through fd, and closes
// it; errno of the first failed write or close, or 0.
int AppendThrough(int fd, bool created, std::string_view headerIfNew, std::string_view bytes) {
  int err = created ? WriteAll(fd, headerIfNew.data(), headerIfNew.size()) : 0;
  if (err == 0) err = WriteAll(fd, bytes.data(), bytes.size());
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

}  // namespace

int WriteAll(int fd, const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd ready{fd, POLLOUT, 0};
        ::poll(&ready, 1, -1);
        continue;
      }
      return errno;
    }
    if (w == 0) return EIO;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return 0;
}

ssize_t ReadSome(int fd, void* p, size_t n) {
  for (;;) {
    const ssize_t r = ::read(fd, p, n);
    if (r >= 0) return r;
    if (errno == EAGAIN) {
      pollfd ready{fd, POLLIN, 0};
      ::poll(&ready, 1, -1);
    } else if (errno != EINTR) {
      return r;
    }
  }
}

ReadResult ReadFileBytes(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out) {
  out.clear();
  struct stat st{};
  const int fd = OpenChecked(path, O_RDONLY, TKinds::FilesOnly, st);
  if (fd < 0) return {ReadStatus::Failed, errno};
  // Read into one buffer of the file's size and a byte more (to see its end); a file
  // that says it is empty (as those of /proc do) grows by doubling.
  size_t next = st.st_size > 0 ? size_t(st.st_size) + 1 : kFirstChunk;
  size_t got = 0;
  ReadResult result{ReadStatus::Ok, 0};
  for (;;) {
    if (got == out.size()) {
      if (got >= maxBytes) {
        uint8_t probe = 0;
        const ssize_t r = ReadSome(fd, &probe, 1);
        if (r < 0) result = {ReadStatus::Failed, errno};
        if (r > 0) result.Status = ReadStatus::Longer;
        break;
      }
      out.resize(std::min(maxBytes, std::max(next, got + 1)));
      next = out.size() * 2;
    }
    const ssize_t r = ReadSome(fd, out.data() + got, out.size() - got);
    if (r < 0) {
      result = {ReadStatus::Failed, errno};
      break;
    }
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  ::close(fd);
  out.resize(result.Status == ReadStatus::Failed ? 0 : got);
  return result;
}

ReadResult ReadFileChunks(const std::string& path, size_t maxBytes,
                          const std::function<bool(std::span<const uint8_t>)>& onChunk) {
  struct stat st{};
  const int fd = OpenChecked(path, O_RDONLY, TKinds::FilesOnly, st);
  if (fd < 0) return {ReadStatus::Failed, errno};
  const TCloser closer{fd};
  std::vector<uint8_t> chunk(kFirstChunk);
  size_t total = 0;
  for (;;) {
    // One byte more than the bound is asked for, to see whether the file goes on.
    const size_t want = maxBytes - total < chunk.size() ? maxBytes - total + 1 : chunk.size();
    const ssize_t r = ReadSome(fd, chunk.data(), want);
    if (r < 0) return {ReadStatus::Failed, errno};
    if (r == 0) return {ReadStatus::Ok, 0};
    if (total + size_t(r) > maxBytes) return {ReadStatus::Longer, 0};
    total += size_t(r);
    if (!onChunk(std::span<const uint8_t>(chunk.data(), size_t(r)))) return {ReadStatus::Failed, ECANCELED};
  }
}

int WriteFileAtomically(const std::string& chosenPath, std::span<const uint8_t> bytes, TPipes pipes) {
  const bool streams = pipes == TPipes::WrittenInto;
  if (streams) {
    if (const int own = OwnDescriptorNamed(chosenPath); own >= 0) return WriteThrough(own, bytes);
  }
  // A symbolic link keeps pointing at the saved file: the file it names is replaced.
  std::string path = chosenPath;
  if (char* real = ::realpath(chosenPath.c_str(), nullptr)) {
    path = real;
    std::free(real);
  }
  // An existing target must be writable, as for a plain write: it is opened for writing
  // (not truncated) before anything else happens. A device is written through it.
  struct stat existing{};
  int targetFd = -1;
  if (::stat(path.c_str(), &existing) == 0) {
    targetFd = OpenChecked(path, O_WRONLY, streams ? TKinds::DevicesAndPipes : TKinds::Devices, existing);
    if (targetFd < 0) return errno;
    if (!S_ISREG(existing.st_mode)) return WriteInPlace(targetFd, existing, bytes);
  } else {
    existing = {};
  }

  const int dirFd = OpenFolderOf(path);
  if (dirFd < 0) {
    const int err = errno;
    if (targetFd >= 0) ::close(targetFd);
    return err;
  }
  const TCloser folder{dirFd};
  return ReplaceInFolder(dirFd, NameOf(path), existing, targetFd, bytes);
}

int WriteOwnFile(const std::string& path, std::span<const uint8_t> bytes) {
  const int dirFd = OpenFolderOf(path);
  if (dirFd < 0) return errno;
  const TCloser folder{dirFd};
  const std::string name = NameOf(path);
  // What stands at the name is looked at before anything is opened (no device is opened
  // for nothing), and again on the descriptor; the rename replaces the name itself, so
  // whatever it has become meanwhile, no other file is written.
  struct stat existing{};
  int targetFd = -1;
  if (::fstatat(dirFd, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
    if (const int err = CheckOwnFile(existing)) return err;
    targetFd = OpenOwnAt(dirFd, name, O_WRONLY, existing);
    if (targetFd < 0) return errno;
  } else if (errno != ENOENT) {
    return errno;
  } else {
    existing = {};
  }
  return ReplaceInFolder(dirFd, name, existing, targetFd, bytes);
}

int AppendToFile(const std::string& path, std::string_view headerIfNew, std::string_view bytes) {
  // Created exclusively, so that the header goes only into a file this call made; an
  // existing file (even an empty one) is appended to as it is.
  // Two programs appending at once thus never truncate each other's line.
  struct stat st{};
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  const bool created = fd >= 0;
  if (!created && errno == EEXIST) fd = OpenChecked(path, O_WRONLY | O_APPEND, TKinds::Devices, st);
  if (fd < 0) return errno;
  return AppendThrough(fd, created, headerIfNew, bytes);
}

int AppendToOwnFile(const std::string& path, std::string_view headerIfNew, std::string_view bytes) {
  const int dirFd = OpenFolderOf(path);
  if (dirFd < 0) return errno;
  const TCloser folder{dirFd};
  const std::string name = NameOf(path);
  struct stat st{};
  int fd = ::openat(dirFd, name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  const bool created = fd >= 0;
  if (!created && errno == EEXIST) {
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    if (const int err = CheckOwnFile(st)) return err;
    fd = OpenOwnAt(dirFd, name, O_WRONLY | O_APPEND, st);
  }
  if (fd < 0) return errno;
  return AppendThrough(fd, created, headerIfNew, bytes);
}

int OpenOwnFile(const std::string& path, int flags, struct stat& st, mode_t mode) {
  return OpenOwnAt(AT_FDCWD, path, flags, st, mode);
}

bool IsOwnFileRefusal(int error) { return error == ELOOP || error == EPERM; }

bool IsRefusedOwnFile(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0 && IsOwnFileRefusal(CheckOwnFile(st));
}

}  // namespace kc
