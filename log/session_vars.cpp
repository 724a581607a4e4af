// SPDX-License-Identifier: GPL-3.0-or-later
// The shared variable table: a three-way merge over the file images, and the file read
// and written under the folder's lock.
#include "log/session_vars.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>


namespace kc {

namespace {

using TEntry = std::span<const uint8_t, kVarEntrySize>;

uint16_t CountOf(const VarsImage& t) {
  const uint16_t n = uint16_t(t[0] | t[1] << 8);
  return std::min<uint16_t>(n, kVarEntries - 1);
}
TEntry EntryOf(const VarsImage& t, size_t i) { return TEntry(t.data() + VarEntryOffset(i), kVarEntrySize); }
std::string_view NameOf(TEntry e) {
  return {reinterpret_cast<const char*>(e.data() + kVarNameOffset), std::min<size_t>(e[0], kNameMax)};
}
// The entry (1..count) named name in t, or 0.
size_t Find(const VarsImage& t, std::string_view name) {
  for (size_t i = 1; i <= CountOf(t); ++i)
    if (NameOf(EntryOf(t, i)) == name) return i;
  return 0;
}
bool SameVariable(TEntry a, TEntry b) {
  return std::memcmp(a.data() + kVarValueOffset, b.data() + kVarValueOffset, kVarValueSize) == 0;
}

}  // namespace

VarsImage MergeVarTables(const VarsImage& base, const VarsImage& mine, const VarsImage& theirs) {
  VarsImage out = theirs;
  std::vector<std::vector<uint8_t>> kept;  // out's entries, in order
  for (size_t i = 1; i <= CountOf(theirs); ++i) {
    const TEntry t = EntryOf(theirs, i);
    const std::string_view name = NameOf(t);
    const size_t b = Find(base, name), m = Find(mine, name);
    if (b != 0 && m == 0) continue;  // mine dropped it
    if (m != 0 && (b == 0 || !SameVariable(EntryOf(base, b), EntryOf(mine, m)))) {
      const TEntry e = EntryOf(mine, m);
      kept.emplace_back(e.begin(), e.end());
    } else {
      kept.emplace_back(t.begin(), t.end());
    }
  }
  // Variables mine added (or changed) that theirs does not hold: unless theirs dropped
  // one that mine left as it was.
  for (size_t i = 1; i <= CountOf(mine); ++i) {
    const TEntry m = EntryOf(mine, i);
    const std::string_view name = NameOf(m);
    if (Find(theirs, name) != 0) continue;
    const size_t b = Find(base, name);
    if (b != 0 && SameVariable(EntryOf(base, b), m)) continue;
    if (kept.size() < kVarEntries - 1) kept.emplace_back(m.begin(), m.end());
  }
  std::fill(out.begin() + kVarsCountSize, out.end(), uint8_t(0));
  out[0] = uint8_t(kept.size());
  out[1] = 0;
  for (size_t i = 0; i < kept.size(); ++i) std::memcpy(out.data() + VarEntryOffset(i + 1), kept[i].data(), kVarEntrySize);
  return out;
}

void TSessionVars::Known() { knownPresent_ = ReadImage(known_); }


bool TSessionVars::ReadImage(VarsImage& out) const {
  // Only a file of this user's, never through a link, as every session file.
  const int fd = ::open(files_.VarsPath().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st{};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            st.st_size == off_t(kVarsFileSize);
  size_t done = 0;
  while (ok && done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += size_t(n);
  }
  ::close(fd);
  return ok;
}

namespace {

// A table a restore would take: checked in an engine of its own.
bool Valid(const VarsImage& image) {
  auto probe = std::make_unique<TCalcEngine>();
  return DecodeVars(image, *probe) == VarsLoad::Ok;
}

}  // namespace

bool TSessionVars::Follow(TCalcEngine& e, VarsImage& base) {
  VarsImage theirs{};
  if (!ReadImage(theirs) || (knownPresent_ && theirs == known_)) return false;
  known_ = theirs;
  knownPresent_ = true;
  if (!Valid(theirs)) return false;
  VarsImage mine{};
  EncodeVars(e, mine);
  const VarsImage merged = MergeVarTables(base, mine, theirs);
  base = theirs;
  if (merged == mine) return false;
  return DecodeVars(merged, e) == VarsLoad::Ok;
}

int TSessionVars::Save(TCalcEngine& e, VarsImage& base, bool& merged) {
  merged = false;
  VarsImage image{};
  EncodeVars(e, image);
  const int error = files_.UpdateVars([&](const VarsImage* now) {
    if (now != nullptr && !(knownPresent_ && *now == known_) && Valid(*now)) {
      const VarsImage out = MergeVarTables(base, image, *now);
      if (out != image && DecodeVars(out, e) == VarsLoad::Ok) {
        image = out;
        merged = true;
      }
    }
    return image;
  });
  if (error != 0) return error;
  known_ = image;
  knownPresent_ = true;
  base = image;
  return 0;
}

}  // namespace kc
