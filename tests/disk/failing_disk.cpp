// SPDX-License-Identifier: GPL-3.0-or-later
// The failing disks: unshare the mount namespace, make every mount private so that
// nothing leaks to the rest of the machine, and mount the two tmpfs.
#include "tests/disk/failing_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kc::test {

namespace {

bool WriteFile(const std::string& path, const std::string& data) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool ok = ::write(fd, data.data(), data.size()) == ssize_t(data.size());
  return ::close(fd) == 0 && ok;
}

// Fills the file system that holds dir until a write fails for want of space.
void FillUp(const std::string& dir) {
  const int fd = ::open((dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  char block[512] = {};
  while (::write(fd, block, sizeof block) > 0) {
  }
  while (::write(fd, block, 1) > 0) {
  }
  ::close(fd);
}

}  // namespace

bool MountFailingDisks(TFailingDisks& disks, std::string& why) {
  if (::geteuid() != 0) {
    why = "not root: the failing-disk tests need to mount file systems";
    return false;
  }
  if (::unshare(CLONE_NEWNS) != 0) {
    why = std::string("cannot enter a private mount namespace: ") + std::strerror(errno);
    return false;
  }
  if (::mount("none", "/", "none", MS_REC | MS_PRIVATE, nullptr) != 0) {
    why = std::string("cannot make the mounts private: ") + std::strerror(errno);
    return false;
  }
  char base[] = "/tmp/kc-disks-XXXXXX";
  if (!::mkdtemp(base)) {
    why = "cannot create a directory for the mounts";
    return false;
  }
  disks.ReadOnlyDir = std::string(base) + "/ro";
  disks.FullDir = std::string(base) + "/full";
  // A whole page each, so that even an append to one of them needs space the disk lacks.
  disks.OldContents = "the previous file, which must survive\n";
  while (disks.OldContents.size() < 4096) disks.OldContents += disks.OldContents.substr(0, 4096 - disks.OldContents.size());
  disks.Base = base;
  for (const std::string& dir : {disks.ReadOnlyDir, disks.FullDir}) ::mkdir(dir.c_str(), 0755);
  auto writeOldFiles = [&](const std::string& dir) {
    for (const char* name : kOldFiles)
      if (!WriteFile(dir + "/" + name, disks.OldContents)) return false;
    return true;
  };
  if (::mount("tmpfs", disks.ReadOnlyDir.c_str(), "tmpfs", 0, "size=64k") != 0 || !writeOldFiles(disks.ReadOnlyDir) ||
      ::mount("tmpfs", disks.ReadOnlyDir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
    why = std::string("cannot mount the read-only tmpfs: ") + std::strerror(errno);
    return false;
  }
  if (::mount("tmpfs", disks.FullDir.c_str(), "tmpfs", 0, "size=24k") != 0 || !writeOldFiles(disks.FullDir)) {
    why = std::string("cannot mount the small tmpfs: ") + std::strerror(errno);
    return false;
  }
  FillUp(disks.FullDir);
  return true;
}

void UnmountFailingDisks(const TFailingDisks& disks) {
  if (disks.Base.empty()) return;
  for (const std::string& dir : {disks.ReadOnlyDir, disks.FullDir}) {
    ::umount2(dir.c_str(), MNT_DETACH);
    ::rmdir(dir.c_str());
  }
  ::rmdir(disks.Base.c_str());
}

}  // namespace kc::test
