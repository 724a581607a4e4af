// SPDX-License-Identifier: GPL-3.0-or-later
// keshcalc.conf: keys, their stored words, the INI text read and written.
#include "files/conf_options.h"

#include <charconv>
#include <iterator>
#include <span>
#include <string_view>

#include "files/file_io.h"
#include "files/names.h"
#include "files/user_folders.h"

namespace kc {

namespace {

struct TKey {
  const char* Group;
  const char* Name;
};
constexpr TKey kExactIntegers{"Answer", "ExactIntegers"};
constexpr TKey kCopyStyle{"Answer", "CopyStyle"};
constexpr TKey kWord{"Answer", "Word"};
constexpr TKey kKeepSession{"Session", "Keep"};
constexpr TKey kBitViewX{"BitView", "X"};
constexpr TKey kBitViewY{"BitView", "Y"};
constexpr TKey kBitViewShown{"BitView", "Shown"};

// The words the file holds for the copy styles, by TCopyStyle.
constexpr const char* kCopyStyleWords[] = {"shown", "c", "basic", "digits"};
static_assert(std::size(kCopyStyleWords) == kCopyStyleCount);

constexpr std::string_view kTrue = "true";
constexpr std::string_view kFalse = "false";

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A value in double quotes (as other writers of INI files put some) without them.
std::string_view Unquoted(std::string_view v) {
  return v.size() >= 2 && v.front() == '"' && v.back() == '"' ? v.substr(1, v.size() - 2) : v;
}

bool ReadInt(const std::string* text, int& out) {
  if (!text) return false;
  const char* end = text->data() + text->size();
  const auto [ptr, ec] = std::from_chars(text->data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The entry of group/key in entries (the last one, as it would win when read in order),
// or nullptr.
template <class TEntries>
auto* LastEntry(TEntries& entries, const char* group, const char* key) {
  decltype(&entries[0]) found = nullptr;
  for (auto& e : entries)
    if (e.Group == group && e.Key == key) found = &e;
  return found;
}

}  // namespace

TConfOptions::TConfOptions(std::string path) : path_(std::move(path)) {
  std::vector<uint8_t> bytes;
  const ReadResult read = ReadFileBytes(path_, kConfFileMax, bytes);
  if (read.Status == ReadStatus::Failed) return;
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // A file beyond the bound is read up to its last whole line.
  if (read.Status == ReadStatus::Longer) text = text.substr(0, text.rfind('\n') + 1);
  std::string group = "General";
  while (!text.empty()) {
    const size_t eol = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, eol));
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      group = std::string(Trimmed(line.substr(1, line.size() - 2)));
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    entries_.push_back({group, std::string(Trimmed(line.substr(0, eq))), std::string(Unquoted(Trimmed(line.substr(eq + 1))))});
  }
}

TConfOptions::TConfOptions() : TConfOptions(ConfigFile(kConfFileName)) {}

const std::string* TConfOptions::Find(const char* group, const char* key) const {
  const TEntry* e = LastEntry(entries_, group, key);
  return e ? &e->Value : nullptr;
}

void TConfOptions::Put(const char* group, const char* key, std::string value) {
  if (TEntry* e = LastEntry(entries_, group, key)) {
    e->Value = std::move(value);
    return;
  }
  // After the group's last entry, or in a new group at the end.
  auto at = entries_.end();
  for (auto e = entries_.begin(); e != entries_.end(); ++e)
    if (e->Group == group) at = e + 1;
  entries_.insert(at, {group, key, std::move(value)});
}

bool TConfOptions::Write() const {
  std::string text;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (i == 0 || entries_[i].Group != entries_[i - 1].Group) {
      if (i > 0) text += '\n';
      text += '[' + entries_[i].Group + "]\n";
    }
    text += entries_[i].Key + '=' + entries_[i].Value + '\n';
  }
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  return MakeFolderFor(path_) == 0 && WriteOwnFile(path_, bytes) == 0;
}

bool TConfOptions::ExactIntegers() const {
  const std::string* v = Find(kExactIntegers.Group, kExactIntegers.Name);
  return v && *v == kTrue;
}

bool TConfOptions::SetExactIntegers(bool on) {
  Put(kExactIntegers.Group, kExactIntegers.Name, std::string(on ? kTrue : kFalse));
  return Write();
}

TCopyStyle TConfOptions::CopyStyle() const {
  if (const std::string* word = Find(kCopyStyle.Group, kCopyStyle.Name))
    for (int i = 0; i < kCopyStyleCount; ++i)
      if (*word == kCopyStyleWords[i]) return static_cast<TCopyStyle>(i);
  return TCopyStyle::AsShown;
}

bool TConfOptions::SetCopyStyle(TCopyStyle style) {
  Put(kCopyStyle.Group, kCopyStyle.Name, kCopyStyleWords[static_cast<int>(style)]);
  return Write();
}

// The word is stored by its name ("8s" ... "64u", "standard").
TWordSize TConfOptions::WordSize() const {
  TWordSize w;
  const std::string* v = Find(kWord.Group, kWord.Name);
  if (!v || !ParseWordName(*v, w)) return {};
  return w;
}

bool TConfOptions::SetWordSize(TWordSize word) {
  const std::string_view name = kWordChoices[WordChoiceIndex(word)].Name;
  Put(kWord.Group, kWord.Name, std::string(name.empty() ? "standard" : name));
  return Write();
}

bool TConfOptions::KeepSession() const {
  const std::string* v = Find(kKeepSession.Group, kKeepSession.Name);
  return !v || *v != kFalse;
}

bool TConfOptions::SetKeepSession(bool on) {
  Put(kKeepSession.Group, kKeepSession.Name, std::string(on ? kTrue : kFalse));
  return Write();
}

TBitViewPlacement TConfOptions::BitViewPlacement() const {
  TBitViewPlacement p;
  p.Known = ReadInt(Find(kBitViewX.Group, kBitViewX.Name), p.X) && ReadInt(Find(kBitViewY.Group, kBitViewY.Name), p.Y);
  const std::string* shown = Find(kBitViewShown.Group, kBitViewShown.Name);
  p.Shown = shown && *shown == kTrue;
  return p;
}

bool TConfOptions::SetBitViewPlacement(const TBitViewPlacement& p) {
  Put(kBitViewX.Group, kBitViewX.Name, std::to_string(p.X));
  Put(kBitViewY.Group, kBitViewY.Name, std::to_string(p.Y));
  Put(kBitViewShown.Group, kBitViewShown.Name, std::string(p.Shown ? kTrue : kFalse));
  return Write();
}

}  // namespace kc
