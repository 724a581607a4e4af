// SPDX-License-Identifier: GPL-3.0-or-later
// The log's stores and chunks: appends go into the last store while it is small, removals
// split chunks (or shorten them at an end), and many chunks are copied back into few.
#include "log/log_lines.h"

#include <algorithm>
#include <cstring>

#include "files/huge_pages.h"

namespace kc {

namespace {

// A store that lines are appended to grows to this many lines or bytes, so that no append
// has to copy more than that when its buffer grows.
constexpr size_t kTailLines = 16384;
constexpr size_t kTailBytes = size_t(1) << 20;
// Removals may cut the log into this many chunks (and one more for each 1,024 lines)
// before it is copied back into few.
constexpr size_t kChunksMax = 256;
// With 10,240 lines the limit is 256 + 10 = 266 chunks, so the removal that leaves a 267th
// triggers the copy.
constexpr size_t kLinesPerChunk = 1024;

constexpr size_t kValueBytes = 10;  // an x87 extended value

}  // namespace

const VarsImage TLogLines::kEmptyTable{};

size_t TLogLines::ChunkOf(size_t row) const {
  // upper_bound gives the first chunk that starts after row, so the one before it holds row: with
  // starts 0, 5, 9, row 5 gives 2 - 1 = 1. The row must be below count_, as an empty log has no
  // chunk to step back to.
  return size_t(std::upper_bound(firstRows_.begin(), firstRows_.end(), row) - firstRows_.begin()) - 1;
}

// Recomputes the first rows from chunk i on, after chunks were inserted, erased or resized there.
// The entries before i must still be right, since the sum starts from chunk i - 1.
void TLogLines::Renumber(size_t i) {
  firstRows_.resize(chunks_.size());
  size_t row = i == 0 ? 0 : firstRows_[i - 1] + chunks_[i - 1].Count;
  for (; i < chunks_.size(); ++i) {
    firstRows_[i] = row;
    row += chunks_[i].Count;
  }
}

std::string_view TLogLines::Line(size_t row) const {
  const size_t c = ChunkOf(row);
  const TChunk& k = chunks_[c];
  return k.Store->Text.Line(k.First + (row - firstRows_[c]));
}

TLogLines::TValue TLogLines::ValueOf(const TStore& s, size_t line) {
  // Values stays empty while no line of the store has a known value. The byte after the ten value
  // bytes is the known flag, which tells a stored zero from no value.
  if (s.Values.empty() || !s.Values[line][kValueBytes]) return {};
  TValue v{true, 0};
  std::memcpy(&v.Value, s.Values[line].data(), kValueBytes);
  return v;
}

TLogLines::TValue TLogLines::Value(size_t row) const {
  const size_t c = ChunkOf(row);
  return ValueOf(*chunks_[c].Store, chunks_[c].First + (row - firstRows_[c]));
}

const TLogLines::TTablePtr* TLogLines::TableAt(const TStore& s, size_t line) {
  // Tables is sorted by store line, which this search relies on; SetEntry and the appends keep
  // that order.
  const auto it = std::lower_bound(s.Tables.begin(), s.Tables.end(), uint32_t(line),
                                   [](const auto& entry, uint32_t l) { return entry.first < l; });
  return it != s.Tables.end() && it->first == line ? &it->second : nullptr;
}

const TLogLines::TLineTable* TLogLines::EntryOf(size_t row) const {
  // Row count_ stands for the line not yet appended: what is kept for it waits in next_.
  if (row >= count_) return row == count_ ? next_.get() : nullptr;
  const size_t c = ChunkOf(row);
  const auto* table = TableAt(*chunks_[c].Store, chunks_[c].First + (row - firstRows_[c]));
  return table ? table->get() : nullptr;
}

const VarsImage* TLogLines::TableOf(size_t row) const {
  const TLineTable* t = EntryOf(row);
  return t && !t->Kept ? &t->Image : nullptr;
}

const VarsImage* TLogLines::KeptOf(size_t row) const {
  const TLineTable* t = EntryOf(row);
  return t && t->Kept ? &t->Image : nullptr;
}

void TLogLines::SetEntry(size_t row, TTablePtr image) {
  // The image is moved out here, and the next check then returns for this row as well, so the
  // empty pointer is not stored in a chunk.
  if (row == count_) next_ = std::move(image);
  if (row >= count_) return;
  const size_t c = ChunkOf(row);
  TStore& s = *chunks_[c].Store;
  const auto line = uint32_t(chunks_[c].First + (row - firstRows_[c]));
  const auto it = std::lower_bound(s.Tables.begin(), s.Tables.end(), line,
                                   [](const auto& entry, uint32_t l) { return entry.first < l; });
  if (it != s.Tables.end() && it->first == line) it->second = std::move(image);
  else s.Tables.insert(it, {line, std::move(image)});
}

void TLogLines::SetTable(size_t row, const VarsImage& table) {
  SetEntry(row, std::make_shared<const TLineTable>(TLineTable{table, false}));
}

void TLogLines::SetKept(size_t row, const VarsImage& table) {
  // Kept variables do not displace a table the line brings in itself. Row count_ is allowed and
  // leaves them for the next line appended.
  if (row > count_ || TableOf(row)) return;
  SetEntry(row, std::make_shared<const TLineTable>(TLineTable{table, true}));
}

std::vector<size_t> TLogLines::RowsWith(bool kept) const {
  std::vector<size_t> rows;
  for (size_t c = 0; c < chunks_.size(); ++c) {
    const TChunk& k = chunks_[c];
    // Several chunks can show parts of one store, so entries outside this chunk's range are passed
    // over. The rows come out ascending, with next_ last as row count_.
    for (const auto& [line, table] : k.Store->Tables)
      if (line >= k.First && line < k.First + k.Count && table->Kept == kept) rows.push_back(firstRows_[c] + (line - k.First));
  }
  if (next_ && next_->Kept == kept) rows.push_back(count_);
  return rows;
}

std::vector<size_t> TLogLines::TableRows() const { return RowsWith(false); }

std::vector<size_t> TLogLines::KeptRows() const { return RowsWith(true); }

void TLogLines::SetValue(TStore& s, size_t line, const TValue& v) {
  if (!v.Known && s.Values.empty()) return;
  if (s.Values.size() < s.Text.Count()) s.Values.resize(s.Text.Count(), TValueImage{});
  TValueImage& image = s.Values[line];
  image.fill(0);
  if (!v.Known) return;
  std::memcpy(image.data(), &v.Value, kValueBytes);
  image[kValueBytes] = 1;
}

TLogLines::TStore* TLogLines::Tail(size_t bytes) {
  if (chunks_.empty()) return nullptr;
  const TChunk& k = chunks_.back();
  TStore& s = *k.Store;
  // A store another chunk or another copy of the log shows too is never appended to.
  if (k.Store.use_count() != 1) return nullptr;
  // The chunk must reach the store's end, or the new line would not follow its last one. Take a
  // store of ten lines: removing row 8 splits it, removing the last row then leaves nine lines in
  // the store but eight in the chunk, so the next append starts a new store.
  const bool atEnd = k.First + k.Count == s.Text.Count();
  const bool small = s.Text.Count() < kTailLines && s.Text.Utf8.size() + bytes <= kTailBytes;
  return atEnd && small ? &s : nullptr;
}

bool TLogLines::Append(std::string_view utf8, const Real* value, const VarsImage* table) {
  // Refused before anything changes, so what is kept for the next line stays in next_.
  if (utf8.size() > UINT32_MAX) return false;
  TStore* s = Tail(utf8.size());
  if (!s) {
    // The chunk starts with no lines; the count is raised below, once the line is in the store.
    chunks_.push_back({std::make_shared<TStore>(), 0, 0});
    firstRows_.push_back(count_);
    s = chunks_.back().Store.get();
  }
  s->Text.Add(utf8);
  SetValue(*s, s->Text.Count() - 1, value ? TValue{true, *value} : TValue{});
  // A line that brings in no table of its own takes over the variables kept for it.
  TTablePtr kept = std::move(next_);
  // A table of the line's own replaces the kept variables, which are dropped because next_ has
  // been emptied already.
  if (table) kept = std::make_shared<const TLineTable>(TLineTable{*table, false});
  if (kept) s->Tables.push_back({uint32_t(s->Text.Count() - 1), std::move(kept)});
  ++chunks_.back().Count;
  ++count_;
  return true;
}

void TLogLines::Remove(size_t row) {
  if (row >= count_) return;
  const size_t c = ChunkOf(row);
  TChunk& k = chunks_[c];
  const auto i = uint32_t(row - firstRows_[c]);
  TStore& s = *k.Store;
  // A line elsewhere in the store stays there and is merely left out of the chunks, so the store's
  // other line numbers hold.
  if (k.First + i + 1 == s.Text.Count() && i + 1 == k.Count) {
    // The store's last line: it goes from the store too, so the store can grow again.
    s.Text.Utf8.resize(s.Text.Start(s.Text.Count() - 1));
    s.Text.Ends.pop_back();
    if (!s.Values.empty()) s.Values.pop_back();
    // Count() is already one lower here and so equals the number of the line just dropped.
    if (!s.Tables.empty() && s.Tables.back().first == s.Text.Count()) s.Tables.pop_back();
    // The folded copy is cut to the same bytes, or a later append would be folded from the wrong
    // place.
    if (s.FoldedLines > s.Text.Count()) {
      s.FoldedLines = s.Text.Count();
      s.Folded.resize(s.Text.Utf8.size());
    }
  }
  // Checked first so that no chunk of zero lines remains; FileText reads the last line of each
  // chunk.
  if (k.Count == 1) {
    chunks_.erase(chunks_.begin() + ptrdiff_t(c));
  } else if (i == 0) {
    ++k.First;
    --k.Count;
  } else if (i + 1 == k.Count) {
    --k.Count;
  } else {
    const TChunk after{k.Store, k.First + i + 1, k.Count - i - 1};
    k.Count = i;
    chunks_.insert(chunks_.begin() + ptrdiff_t(c) + 1, after);
  }
  --count_;
  Renumber(c);
  if (chunks_.size() > kChunksMax + count_ / kLinesPerChunk) Compact();
}

void TLogLines::Compact() {
  TTablePtr next = std::move(next_);  // the copied lines take over nothing kept for the next one
  std::vector<TChunk> old;
  old.swap(chunks_);
  firstRows_.clear();
  count_ = 0;
  for (const TChunk& k : old) {
    for (uint32_t i = 0; i < k.Count; ++i) {
      const TValue v = ValueOf(*k.Store, k.First + i);
      Append(k.Store->Text.Line(k.First + i), v.Known ? &v.Value : nullptr);
      // The entry is shared by pointer, which preserves its Kept flag; passing the image to Append
      // would turn kept variables into a table.
      if (const auto* table = TableAt(*k.Store, k.First + i))
        chunks_.back().Store->Tables.push_back({uint32_t(chunks_.back().Store->Text.Count() - 1), *table});
    }
  }
  next_ = std::move(next);
}

void TLogLines::Clear() {
  next_.reset();
  chunks_.clear();
  firstRows_.clear();
  count_ = 0;
}

void TLogLines::Assign(TLogText text) {
  Clear();
  // An empty text must not leave a chunk without lines.
  if (text.Count() == 0) return;
  auto s = std::make_shared<TStore>();
  s->Text = std::move(text);
  count_ = s->Text.Count();
  chunks_.push_back({std::move(s), 0, uint32_t(count_)});
  firstRows_.push_back(0);
}

void TLogLines::Replace(size_t from, TLogText text, const std::vector<TValue>& values) {
  const size_t n = text.Count();
  if (n == 0 || from + n > count_) return;
  // The chunks before from, the new lines as a store of their own, the chunks after them.
  std::vector<TChunk> chunks;
  auto keep = [&](size_t begin, size_t end) {  // rows [begin, end) of the old chunks
    for (size_t c = 0; c < chunks_.size(); ++c) {
      const size_t first = firstRows_[c], last = first + chunks_[c].Count;
      const size_t a = std::max(begin, first), b = std::min(end, last);
      if (a < b) chunks.push_back({chunks_[c].Store, uint32_t(chunks_[c].First + (a - first)), uint32_t(b - a)});
    }
  };
  keep(0, from);
  auto s = std::make_shared<TStore>();
  s->Text = std::move(text);
  for (size_t i = 0; i < n && i < values.size(); ++i) SetValue(*s, i, values[i]);
  // The number of lines does not change, so tables and kept variables carry over to the same rows.
  // This has to read the old chunks, hence before the swap.
  ForEachStoreLine(from, from + n, [&](const TStore& old, size_t line, size_t row) {
    if (const auto* table = TableAt(old, line)) s->Tables.push_back({uint32_t(row - from), *table});
  });
  chunks.push_back({std::move(s), 0, uint32_t(n)});
  keep(from + n, count_);
  chunks_.swap(chunks);
  Renumber(0);
}

// Folds just the bytes added since the last call. The fold must give as many bytes as it takes:
// the folded size is used as an offset into the text, and Find applies the text's line ends to the
// folded copy.
const std::string& TLogLines::Folded(const TStore& s, TFold fold) {
  if (s.FoldedLines < s.Text.Count()) {
    const size_t done = s.Folded.size();
    if (done == 0) {
      s.Folded.reserve(s.Text.Utf8.size());
      AdviseHugePages(s.Folded.data(), s.Folded.capacity());
    }
    fold(std::string_view(s.Text.Utf8).substr(done), s.Folded);
    s.FoldedLines = s.Text.Count();
  }
  return s.Folded;
}

// Searches from row from, that row included, then wraps round to the rows on its other side; -1
// means no row matches. The needle is compared with folded text, so it must be folded already.
int64_t TLogLines::Find(std::string_view needle, size_t from, bool forward, TFold fold) const {
  if (needle.empty() || count_ == 0) return -1;
  from = std::min(from, count_ - 1);
  // The first row of [begin, end) that holds needle, forward: one search over each chunk's
  // bytes (a match across a line end is passed over).
  auto firstIn = [&](size_t begin, size_t end) -> int64_t {
    for (size_t c = begin < end ? ChunkOf(begin) : chunks_.size(); c < chunks_.size() && firstRows_[c] < end; ++c) {
      const TChunk& k = chunks_[c];
      const TLogText& t = k.Store->Text;
      const size_t a = k.First + (std::max(begin, firstRows_[c]) - firstRows_[c]);
      const size_t b = k.First + (std::min(end, firstRows_[c] + k.Count) - firstRows_[c]);
      // Cut at the end of the last wanted line, so that later lines of the store, which may be
      // removed ones, are not searched.
      const std::string_view bytes = std::string_view(Folded(*k.Store, fold)).substr(0, t.Ends[b - 1]);
      for (size_t pos = t.Start(a);;) {
        const size_t at = bytes.find(needle, pos);
        if (at == std::string_view::npos) break;
        const size_t line = size_t(std::upper_bound(t.Ends.begin() + ptrdiff_t(a), t.Ends.begin() + ptrdiff_t(b), at) -
                                   t.Ends.begin());
        // Lines "12" and "34" end at 2 and 4: "23" is found at 1, but 1 + 2 passes the end at 2,
        // so the search resumes at 2.
        if (at + needle.size() <= t.Ends[line]) return int64_t(firstRows_[c] + (line - k.First));
        pos = at + 1;
      }
    }
    return -1;
  };
  if (forward) {
    const int64_t row = firstIn(from, count_);
    return row >= 0 ? row : firstIn(0, from);
  }
  int64_t found = -1;
  auto holds = [&](size_t c, size_t line) {
    const TLogText& t = chunks_[c].Store->Text;
    return std::string_view(Folded(*chunks_[c].Store, fold)).substr(t.Start(line), t.Ends[line] - t.Start(line)).find(needle) !=
           std::string_view::npos;
  };
  auto lastIn = [&](size_t begin, size_t end) {  // backward over [begin, end)
    // The inner loop lowers row to the chunk's first wanted row, and the next pass then looks up
    // the chunk before it.
    for (size_t row = end; row > begin && found < 0;) {
      const size_t c = ChunkOf(row - 1);
      const TChunk& k = chunks_[c];
      const size_t low = std::max(begin, firstRows_[c]);
      for (; row > low; --row)
        if (holds(c, k.First + (row - 1 - firstRows_[c]))) {
          found = int64_t(row - 1);
          return;
        }
    }
  };
  lastIn(0, from + 1);
  if (found < 0) lastIn(from + 1, count_);
  return found;
}

std::string TLogLines::FileText() const {
  size_t size = 0;  // the UTF-8 bytes: at least the Windows-1251 ones
  // A chunk's lines lie next to each other in its store, so their bytes are one difference of
  // offsets, plus a line end for each.
  for (const TChunk& k : chunks_)
    size += k.Store->Text.Ends[k.First + k.Count - 1] - k.Store->Text.Start(k.First) + k.Count * kLogLineEnd.size();
  std::string bytes;
  bytes.reserve(size);
  ForEach(0, count_, [&bytes](size_t, std::string_view line) { AppendLogFileLine(line, bytes); });
  return bytes;
}

}  // namespace kc
