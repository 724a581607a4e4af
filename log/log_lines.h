// SPDX-License-Identifier: GPL-3.0-or-later
// The log's lines as the program keeps them: UTF-8, each read back by the one rule of
// log_line.h, with the full 80-bit value of its answer when it was calculated in this
// session, and with the variable table it brought in when it reports a load of the
// variables; and the variable table the log starts with. The tables are what calculating
// the lines again needs (recalc.h). The lines live in stores (a loaded or restored log is one store, as it was
// read; new lines go into small stores of their own) and the log is a list of chunks, each
// a run of one store's lines. Removing a line splits its chunk instead of moving the lines
// after it, so adding, removing and reading a line cost the same in a log of a million
// lines as in one of a hundred. Plain C++ without Qt.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "log/log_line.h"
#include "log/log_text.h"
#include "engine/types.h"
#include "files/varsfile.h"

namespace kc {

// The search's form of a text (lower case, say) of the same length in bytes: appends text
// so folded to out.
using TFold = void (*)(std::string_view text, std::string& out);

class TLogLines {
 public:
  // The value of a line that has one, or none.
  struct TValue {
    bool Known = false;
    Real Value = 0;
  };

  size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  // Line row (row < Count()), valid until the log next changes.
  std::string_view Line(size_t row) const;
  TLineParts Parts(size_t row) const { return PartsOf(Line(row)); }
  // The full value of row's answer, known for a line calculated in this session.
  TValue Value(size_t row) const;

  // The variable table the log starts with: that of the moment it was cleared or loaded
  // (an empty table until then).
  const VarsImage& StartTable() const { return start_ ? *start_ : kEmptyTable; }
  void SetStartTable(const VarsImage& table) { start_ = std::make_shared<const VarsImage>(table); }
  // The table row brought in, or nullptr (row Count(): the next line appended, when a
  // removed line's table is kept for it).
  const VarsImage* TableOf(size_t row) const;
  // Gives row (row <= Count()) the table it brought in (a log read back with its tables).
  void SetTable(size_t row, const VarsImage& table);
  // The rows that carry a table, first to last.
  std::vector<size_t> TableRows() const;
  // The variables kept for row when a line above it that changed them was removed: they
  // are set (declared when missing) before row is calculated; nullptr when none. Row
  // Count() is the next line appended, which takes them over.
  const VarsImage* KeptOf(size_t row) const;
  // Keeps table for row (row <= Count(); a row that brought in a table of its own needs
  // none and keeps nothing).
  void SetKept(size_t row, const VarsImage& table);
  // The rows that carry kept variables, first to last (Count() for the next line).
  std::vector<size_t> KeptRows() const;

  // Appends one line with the value of its answer and the table it brought in, if any. A
  // line that no store could hold (beyond 4 GiB) is not added: false.
  bool Append(std::string_view utf8, const Real* value = nullptr, const VarsImage* table = nullptr);
  void Remove(size_t row);
  void Clear();
  // Every line at once (a loaded or restored log); no values or tables are known.
  void Assign(TLogText text);
  // Lines from, from + 1, ... become those of text, with the values given for them
  // (values[i] for text's line i, or none when values is shorter) and the tables they
  // carried; the lines after them stay.
  void Replace(size_t from, TLogText text, const std::vector<TValue>& values);

  // Calls f(row, line) for the rows [from, to) in order, a chunk at a time.
  template <class F>
  void ForEach(size_t from, size_t to, F&& f) const;

  // The row of the first line that holds needle (in folded form): from row from on down
  // the log and round from the top (forward), or from row from up and round from the
  // bottom; -1 when no line holds it. Each store's lines are folded once, at the first
  // search, and kept in step with appends; fold must be the same function every time.
  int64_t Find(std::string_view needle, size_t from, bool forward, TFold fold) const;

  // Every line as the log file holds it (Windows-1251, CR LF).
  std::string FileText() const;

 private:
  using TValueImage = std::array<uint8_t, 11>;  // the 10-byte value and a byte saying it is known
  // The table of a line: one it brought in (a load), or one kept for it (Kept).
  struct TLineTable {
    VarsImage Image;
    bool Kept = false;
  };
  using TTablePtr = std::shared_ptr<const TLineTable>;
  struct TStore {
    TLogText Text;
    std::vector<TValueImage> Values;  // one per line, or none at all
    // The tables lines brought in, by line, in order.
    std::vector<std::pair<uint32_t, TTablePtr>> Tables;
    mutable std::string Folded;       // the first FoldedLines lines' bytes, folded
    mutable size_t FoldedLines = 0;
  };
  struct TChunk {
    std::shared_ptr<TStore> Store;
    uint32_t First = 0;  // the store's line shown first
    uint32_t Count = 0;
  };

  // The chunk holding row.
  size_t ChunkOf(size_t row) const;
  // Calls f(store, line, row) for the rows [from, to), the store's line showing each.
  template <class F>
  void ForEachStoreLine(size_t from, size_t to, F&& f) const;
  // Row numbers of the chunks from chunk i on, after a change before them.
  void Renumber(size_t i);
  // The last chunk's store, when a line of `bytes` may be appended to it.
  TStore* Tail(size_t bytes);
  // Copies every line into fresh stores, once removals have cut the log into many chunks.
  void Compact();
  static TValue ValueOf(const TStore& s, size_t line);
  static const TTablePtr* TableAt(const TStore& s, size_t line);
  const TLineTable* EntryOf(size_t row) const;
  void SetEntry(size_t row, TTablePtr table);
  std::vector<size_t> RowsWith(bool kept) const;
  static void SetValue(TStore& s, size_t line, const TValue& v);
  static const std::string& Folded(const TStore& s, TFold fold);

  static const VarsImage kEmptyTable;

  std::vector<TChunk> chunks_;
  std::vector<size_t> firstRows_;  // the row of each chunk's first line
  size_t count_ = 0;
  std::shared_ptr<const VarsImage> start_;
  TTablePtr next_;  // kept for the next line appended
};

template <class F>
void TLogLines::ForEachStoreLine(size_t from, size_t to, F&& f) const {
  if (from >= to) return;
  for (size_t c = ChunkOf(from); c < chunks_.size() && from < to; ++c) {
    const TChunk& k = chunks_[c];
    const size_t end = std::min(to, firstRows_[c] + k.Count);
    for (; from < end; ++from) f(*k.Store, k.First + (from - firstRows_[c]), from);
  }
}

template <class F>
void TLogLines::ForEach(size_t from, size_t to, F&& f) const {
  ForEachStoreLine(from, to, [&f](const TStore& s, size_t line, size_t row) { f(row, s.Text.Line(line)); });
}

}  // namespace kc
