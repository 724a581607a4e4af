// SPDX-License-Identifier: GPL-3.0-or-later
// An exclusive lock on the folder of the session files, held while the object lives, so
// that programs sharing the folder write and read the files one at a time.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/file_io.h"

namespace kc {

// Locks the folder of path (nothing when the folder cannot be opened: the write goes
// ahead without it).
class TFolderLock {
 public:
  explicit TFolderLock(const std::string& path)
      : fd_(::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0)
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~TFolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

 private:
  int fd_;
};

}  // namespace kc
