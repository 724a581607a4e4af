// The POSIX file helpers: a bounded whole-file read, a write through a temporary file
// and a rename, and an append through one descriptor. Short writes and interruptions
// are resumed; every write, flush and close is checked.
#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace kc {

namespace {

// The first buffer of a file whose size is not known in advance (a pipe, a device).
constexpr size_t kFirstChunk = 64 * 1024;

// Writes all of bytes to fd, resuming after short writes and interruptions; errno or 0.
int WriteAll(int fd, const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (w == 0) return EIO;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return 0;
}

// Reads into p up to n bytes, resuming after interruptions: the count, or -1 (errno set).
ssize_t ReadSome(int fd, uint8_t* p, size_t n) {
  for (;;) {
    const ssize_t r = ::read(fd, p, n);
    if (r >= 0 || errno != EINTR) return r;
  }
}

// The directory part of path ("." when it has none).
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Opens a new temporary file in the directory of path (created exclusively, so nothing
// is clobbered). Its name is short, so that a target name near the length limit works.
int OpenTemporary(const std::string& path, std::string& tempPath) {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  uint64_t seed = static_cast<uint64_t>(ts.tv_nsec) ^ (static_cast<uint64_t>(::getpid()) << 32);
  const std::string dir = DirectoryOf(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    char name[32];
    std::snprintf(name, sizeof name, "/.keshcalc-%08x.tmp", static_cast<unsigned>(seed >> 32));
    tempPath = dir + name;
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes into an existing file that is no regular file (a device, a pipe): nothing can
// be renamed over it, so it is written directly; errno or 0.
int WriteInPlace(const std::string& path, std::span<const uint8_t> bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = WriteAll(fd, bytes.data(), bytes.size());
  if (err == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

// Flushes the directory that holds path, so that the rename itself is durable.
void SyncDirectoryOf(const std::string& path) {
  const int fd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

ReadResult ReadFileBytes(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {ReadStatus::Failed, errno};
  // A regular file is read into one buffer of its size and a byte more (to see its end);
  // anything else grows by doubling.
  struct stat st{};
  const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  size_t next = sized ? size_t(st.st_size) + 1 : kFirstChunk;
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

int WriteFileAtomically(const std::string& chosenPath, std::span<const uint8_t> bytes) {
  // A symbolic link keeps pointing at the saved file: the file it names is replaced.
  std::string path = chosenPath;
  if (char* real = ::realpath(chosenPath.c_str(), nullptr)) {
    path = real;
    std::free(real);
  }
  struct stat existing{};
  if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    return S_ISDIR(existing.st_mode) ? EISDIR : WriteInPlace(path, bytes);

  std::string tempPath;
  const int fd = OpenTemporary(path, tempPath);
  if (fd < 0) return errno;
  // A replaced file keeps its permission bits.
  if (existing.st_mode != 0) ::fchmod(fd, existing.st_mode & 07777);
  int err = WriteAll(fd, bytes.data(), bytes.size());
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(tempPath.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tempPath.c_str());
    return err;
  }
  SyncDirectoryOf(path);
  return 0;
}

int AppendToFile(const std::string& path, std::string_view headerIfNew, std::string_view bytes) {
  // Created exclusively, so that the header goes only into a file this call made; an
  // existing file (even an empty one) is appended to as it is.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  const bool created = fd >= 0;
  if (!created && errno == EEXIST) fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = created ? WriteAll(fd, headerIfNew.data(), headerIfNew.size()) : 0;
  if (err == 0) err = WriteAll(fd, bytes.data(), bytes.size());
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

}  // namespace kc
