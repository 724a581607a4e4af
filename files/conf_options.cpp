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

// Construction turns the INI text into an ordered list of group, key and value strings, and
// getters interpret those strings afresh at each call. An option's enum value indexes kOptions,
// which supplies the group and key that Find and Put look for and the default a getter falls back
// on. A setter changes the list through Put and then has Write rebuild the whole text from it, so
// entries that no option names are carried along, while comment lines are not.
constexpr std::string_view kTrue = "true";
constexpr std::string_view kFalse = "false";

// One row per option: where it is kept, how its value is read, and what a missing or
// unreadable value gives (Int options have no default: the option is then unknown).
enum class TKind : uint8_t { Bool, Int, Word, BitWord, Code };  // BitWord: a TWordSize by its name; Code: a word as it stands
struct TOptionRow {
  TConfOptions::TOption Option;
  const char* Group;
  const char* Key;
  TKind Kind;
  const char* Default;
};
using O = TConfOptions::TOption;
// A new option needs its enum value before Count and its row at the same position here; the checks
// below stop the build otherwise.
constexpr TOptionRow kOptions[] = {
    {O::ExactIntegers, "Answer", "ExactIntegers", TKind::Bool, "false"},
    {O::CopyStyle, "Answer", "CopyStyle", TKind::Word, "shown"},
    {O::KeepSession, "Session", "Keep", TKind::Bool, "true"},
    {O::BitViewX, "BitView", "X", TKind::Int, nullptr},
    {O::BitViewY, "BitView", "Y", TKind::Int, nullptr},
    {O::BitViewShown, "BitView", "Shown", TKind::Bool, "false"},
    {O::StaysOnTop, "Window", "StaysOnTop", TKind::Bool, "false"},
    {O::WordSize, "Answer", "Word", TKind::BitWord, "standard"},
    {O::Language, "Window", "Language", TKind::Code, "system"},
    {O::GroupDigits, "Answer", "GroupDigits", TKind::Bool, "false"},
};
static_assert(std::size(kOptions) == size_t(O::Count));
constexpr bool RowsInOrder() {
  for (size_t i = 0; i < std::size(kOptions); ++i)
    if (size_t(kOptions[i].Option) != i) return false;
  return true;
}
static_assert(RowsInOrder(), "kOptions is indexed by TOption");

// Count is no option: passing it would index one past the last row.
constexpr const TOptionRow& Row(O option) { return kOptions[size_t(option)]; }

// The words the file holds for the copy styles, by TCopyStyle.
constexpr const char* kCopyStyleWords[] = {"shown", "c", "basic", "digits"};
static_assert(std::size(kCopyStyleWords) == kCopyStyleCount);

// The copy style whose word is word, or -1.
constexpr int CopyStyleNamed(std::string_view word) {
  for (int i = 0; i < kCopyStyleCount; ++i)
    if (word == kCopyStyleWords[i]) return i;
  return -1;
}
static_assert(CopyStyleNamed("shown") == int(TCopyStyle::AsShown));

// Getters use a default without checking it again: CopyStyle() casts the index found for its
// default word, so an unknown word would become style -1, and Flag() compares the default as text,
// so it must not be null.
constexpr bool DefaultsFitTheirKinds() {
  for (const TOptionRow& r : kOptions) {
    const bool fits = r.Kind == TKind::Int    ? r.Default == nullptr
                      : r.Kind == TKind::Bool ? r.Default && (r.Default == kTrue || r.Default == kFalse)
                      : r.Kind == TKind::BitWord ? r.Default && std::string_view(r.Default) == "standard"
                      : r.Kind == TKind::Code    ? r.Default != nullptr
                                                 : r.Default && CopyStyleNamed(r.Default) >= 0;
    if (!fits) return false;
  }
  return true;
}
static_assert(DefaultsFitTheirKinds());


// The result is a view into the caller's text. A '\r' is dropped only at the back, where a CRLF
// line end leaves one once the line is cut at '\n'.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A value in double quotes (as other writers of INI files put some) without them.
std::string_view Unquoted(std::string_view v) {
  // The length test keeps a lone quote from counting as both the opening and the closing one.
  return v.size() >= 2 && v.front() == '"' && v.back() == '"' ? v.substr(1, v.size() - 2) : v;
}

// The whole text must be a number: "-40" is read, while "12px" is refused although out already
// holds 12, so out means nothing when this returns false.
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
  // The pointer type follows the constness of entries, so Find gets a read-only entry and Put one
  // it can change. decltype evaluates nothing, so an empty list is fine.
  decltype(&entries[0]) found = nullptr;
  for (auto& e : entries)
    if (e.Group == group && e.Key == key) found = &e;
  return found;
}

}  // namespace

TConfOptions::TConfOptions(std::string path) : path_(std::move(path)) {
  std::vector<uint8_t> bytes;
  const ReadResult read = ReadFileBytes(path_, kConfFileMax, bytes);
  // The list stays empty, so getters give their defaults, and path_ is already set for a later
  // setter.
  if (read.Status == ReadStatus::Failed) return;
  // text only views bytes, while the entries copy what they keep. In a cut-off file without any
  // newline, rfind gives npos, npos + 1 wraps to 0, and no text is taken.
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // A file beyond the bound is read up to its last whole line.
  if (read.Status == ReadStatus::Longer) text = text.substr(0, text.rfind('\n') + 1);
  // Keys that stand before any header are filed under this group, and Write then gives them its
  // header.
  std::string group = "General";
  while (!text.empty()) {
    const size_t eol = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, eol));
    // A last line without a newline needs its own case: npos + 1 is 0, which would remove nothing
    // and loop forever.
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    // A lone "[" fails this test, since its last character is not ']', so the length minus 2 below
    // cannot wrap.
    if (line.front() == '[' && line.back() == ']') {
      group = std::string(Trimmed(line.substr(1, line.size() - 2)));
      continue;
    }
    // The first '=' divides the line, so "Key = a=b" gives the key "Key" and the value "a=b".
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    entries_.push_back({group, std::string(Trimmed(line.substr(0, eq))), std::string(Unquoted(Trimmed(line.substr(eq + 1))))});
  }
}

TConfOptions::TConfOptions() : TConfOptions(ConfigFile(kConfFileName)) {}

const std::string* TConfOptions::Find(TOption option) const {
  // The pointer returned leads into entries_ and may dangle once Put inserts an entry.
  const TEntry* e = LastEntry(entries_, Row(option).Group, Row(option).Key);
  return e ? &e->Value : nullptr;
}

void TConfOptions::Put(TOption option, std::string value) {
  const TOptionRow& row = Row(option);
  // Of duplicate keys only the last is changed, the same one Find reads; earlier ones stay as they
  // were.
  if (TEntry* e = LastEntry(entries_, row.Group, row.Key)) {
    e->Value = std::move(value);
    return;
  }
  // After the group's last entry, or in a new group at the end.
  auto at = entries_.end();
  // Inserting right behind the group's last entry lets Write put the new key under the header
  // already there.
  for (auto e = entries_.begin(); e != entries_.end(); ++e)
    if (e->Group == row.Group) at = e + 1;
  entries_.insert(at, {row.Group, row.Key, std::move(value)});
}

bool TConfOptions::Write() const {
  std::string text;
  for (size_t i = 0; i < entries_.size(); ++i) {
    // A header is written wherever the group differs from the entry before, so entries in groups
    // A, B, A give three headers and keep their order.
    if (i == 0 || entries_[i].Group != entries_[i - 1].Group) {
      if (i > 0) text += '\n';
      text += '[' + entries_[i].Group + "]\n";
    }
    text += entries_[i].Key + '=' + entries_[i].Value + '\n';
  }
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  // The folder comes first because WriteOwnFile opens it and fails if it is not there.
  return MakeFolderFor(path_) == 0 && WriteOwnFile(path_, bytes) == 0;
}

bool TConfOptions::Flag(TOption option) const {
  const std::string* v = Find(option);
  // Only the exact words count: "1" or "True" gives the row's default, which for KeepSession is
  // true.
  if (v && (*v == kTrue || *v == kFalse)) return *v == kTrue;
  return Row(option).Default == kTrue;
}

bool TConfOptions::SetFlag(TOption option, bool on) {
  Put(option, std::string(on ? kTrue : kFalse));
  return Write();
}

bool TConfOptions::ExactIntegers() const { return Flag(TOption::ExactIntegers); }

bool TConfOptions::SetExactIntegers(bool on) { return SetFlag(TOption::ExactIntegers, on); }

TCopyStyle TConfOptions::CopyStyle() const {
  const std::string* word = Find(TOption::CopyStyle);
  const int style = word ? CopyStyleNamed(*word) : -1;
  return static_cast<TCopyStyle>(style >= 0 ? style : CopyStyleNamed(Row(TOption::CopyStyle).Default));
}

bool TConfOptions::SetCopyStyle(TCopyStyle style) {
  Put(TOption::CopyStyle, kCopyStyleWords[static_cast<int>(style)]);
  return Write();
}

// The word is kept by its name ("8s" ... "64u", "standard"); one not understood is the default.
TWordSize TConfOptions::WordSize() const {
  TWordSize w;
  const std::string* v = Find(TOption::WordSize);
  // A fresh value is returned rather than w, whatever a failed parse left in it.
  if (!v || !ParseWordName(*v, w)) return {};
  return w;
}

bool TConfOptions::SetWordSize(TWordSize word) {
  // A choice with an empty name is stored under the row's default word, so the entry still holds a
  // readable value.
  const std::string_view name = kWordChoices[WordChoiceIndex(word)].Name;
  Put(TOption::WordSize, std::string(name.empty() ? Row(TOption::WordSize).Default : name));
  return Write();
}

bool TConfOptions::GroupDigits() const { return Flag(TOption::GroupDigits); }

bool TConfOptions::SetGroupDigits(bool on) { return SetFlag(TOption::GroupDigits, on); }

bool TConfOptions::KeepSession() const { return Flag(TOption::KeepSession); }

bool TConfOptions::SetKeepSession(bool on) { return SetFlag(TOption::KeepSession, on); }

std::string TConfOptions::Language() const {
  const std::string* v = Find(TOption::Language);
  // An empty value, as in "Language=", counts as missing.
  return v && !v->empty() ? *v : Row(TOption::Language).Default;
}

bool TConfOptions::SetLanguage(const std::string& code) {
  Put(TOption::Language, code);
  return Write();
}

bool TConfOptions::StaysOnTop() const { return Flag(TOption::StaysOnTop); }

bool TConfOptions::SetStaysOnTop(bool on) { return SetFlag(TOption::StaysOnTop, on); }

TBitViewPlacement TConfOptions::BitViewPlacement() const {
  TBitViewPlacement p;
  // Both coordinates must be readable. X may hold a number even when Known is false, so callers
  // must test Known first.
  p.Known = ReadInt(Find(TOption::BitViewX), p.X) && ReadInt(Find(TOption::BitViewY), p.Y);
  p.Shown = Flag(TOption::BitViewShown);
  return p;
}

bool TConfOptions::SetBitViewPlacement(const TBitViewPlacement& p) {
  // All three values are put before the single write, so no file is saved with a new X and an old
  // Y. Known is not stored: it follows from both numbers being present.
  Put(TOption::BitViewX, std::to_string(p.X));
  Put(TOption::BitViewY, std::to_string(p.Y));
  Put(TOption::BitViewShown, std::string(p.Shown ? kTrue : kFalse));
  return Write();
}

}  // namespace kc
