// The variables file image, field by field at fixed offsets, and the POSIX file helpers:
// a bounded whole-file read and a write through a temporary file and a rename.
#include "varsfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cstdio>

namespace kc {

static_assert(std::endian::native == std::endian::little, "the x87 value image is read in place");
static_assert(sizeof(Real) >= kVarValueSize, "an extended value has a 10-byte image");

namespace {

void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void PutU64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint64_t GetU64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

void PutEntry(uint8_t* p, const TVariable& v) {
  p[0] = v.NameLen;
  std::memcpy(p + kVarNameOffset, v.Name, kNameMax);
  PutExtended(p + kVarValueOffset, v.Value);
}

void GetEntry(const uint8_t* p, TVariable& v) {
  v.NameLen = p[0];
  std::memcpy(v.Name, p + kVarNameOffset, kNameMax);
  v.Value = GetExtended(p + kVarValueOffset);
}

// Writes all of bytes to fd, resuming after short writes and interruptions; errno or 0.
int WriteAll(int fd, const uint8_t* p, size_t n) {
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

void PutExtended(uint8_t* p, Real v) {
  uint64_t significand = 0;
  uint16_t signExponent = 0;
  const auto* raw = reinterpret_cast<const unsigned char*>(&v);
  std::memcpy(&significand, raw, 8);
  std::memcpy(&signExponent, raw + 8, 2);
  PutU64(p, significand);
  PutU16(p + 8, signExponent);
}

Real GetExtended(const uint8_t* p) {
  const uint64_t significand = GetU64(p);
  const uint16_t signExponent = GetU16(p + 8);
  Real v = 0;
  auto* raw = reinterpret_cast<unsigned char*>(&v);
  std::memset(raw, 0, sizeof v);
  std::memcpy(raw, &significand, 8);
  std::memcpy(raw + 8, &signExponent, 2);
  return v;
}

void EncodeVars(const TCalcEngine& e, VarsImage& out) {
  PutU16(out.data(), GetVarCount(e));
  for (size_t i = 0; i < kVarEntries; ++i) PutEntry(out.data() + VarEntryOffset(i), e.VarTable[i]);
}

VarsLoad DecodeVars(std::span<const uint8_t> bytes, TCalcEngine& e) {
  if (bytes.size() < kVarsFileSize) return VarsLoad::TooShort;
  const uint16_t count = GetU16(bytes.data());
  if (count > kVarMax) return VarsLoad::CountTooLarge;
  for (size_t i = 1; i <= count; ++i)
    if (bytes[VarEntryOffset(i)] > kNameMax) return VarsLoad::NameTooLong;
  for (size_t i = 0; i < kVarEntries; ++i) GetEntry(bytes.data() + VarEntryOffset(i), e.VarTable[i]);
  SetVarCount(e, count);
  return VarsLoad::Ok;
}

ReadResult ReadFileBytes(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {ReadStatus::Failed, errno};
  out.resize(maxBytes);
  size_t got = 0;
  ReadResult result{ReadStatus::Ok, 0};
  for (;;) {
    uint8_t probe = 0;
    uint8_t* dst = got < maxBytes ? out.data() + got : &probe;
    const size_t want = got < maxBytes ? maxBytes - got : 1;
    const ssize_t r = ::read(fd, dst, want);
    if (r < 0) {
      if (errno == EINTR) continue;
      result = {ReadStatus::Failed, errno};
      break;
    }
    if (r == 0) break;
    if (got >= maxBytes) {
      result.Status = ReadStatus::Longer;
      break;
    }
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

}  // namespace kc
