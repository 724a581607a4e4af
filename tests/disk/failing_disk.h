// SPDX-License-Identifier: GPL-3.0-or-later
// Real write failures for the tests: a private mount namespace (the process must be
// root) with a read-only tmpfs and a tiny tmpfs filled to the last byte. Each holds the
// files of kOldFiles (4096 bytes each), written before it became read-only or full.
#pragma once

#include <string>

namespace kc::test {

// The files each failing disk holds, all with OldContents.
inline constexpr const char* kOldFiles[] = {"KeshCalc.Bin", "errors.log", "vars.KCV", "log.KCL", "keshcalc.conf"};

struct TFailingDisks {
  std::string Base;         // the directory that holds both mount points
  std::string ReadOnlyDir;  // a read-only tmpfs
  std::string FullDir;      // a 24 KiB tmpfs with no space left
  std::string OldContents;  // what "old.bin" holds in both
};

// Enters a private mount namespace and mounts the two file systems; false, with the
// reason in why, when this process cannot (not root, no namespaces).
bool MountFailingDisks(TFailingDisks& disks, std::string& why);

// Unmounts both and removes their directories (at the end of the test program).
void UnmountFailingDisks(const TFailingDisks& disks);

}  // namespace kc::test
