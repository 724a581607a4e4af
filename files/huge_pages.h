// SPDX-License-Identifier: GPL-3.0-or-later
// Large buffers that are filled at once (a session log's lines, the log's lower-case
// copy for searching) ask for huge pages: some 30 MB of fresh memory is otherwise one
// page fault per 4 KiB, which is most of the time of filling it on a virtual machine.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace kc {

// Asks for the whole 2 MiB pages within the n bytes at p to be huge pages where the
// system allows it; nothing else changes.
inline void AdviseHugePages(const void* p, size_t n) {
  constexpr uintptr_t kHuge = uintptr_t(2) << 20;
  const uintptr_t first = (uintptr_t(p) + kHuge - 1) & ~(kHuge - 1), end = (uintptr_t(p) + n) & ~(kHuge - 1);
  if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace kc
