// SPDX-License-Identifier: GPL-3.0-or-later
// The tables file (the session's "session.kct"): the variable tables a log needs to be
// calculated again after a restart, kept beside the session log: the table the log starts
// with and the table each "Загрузить переменные" brought in, each a whole variables-file
// image as the variables file holds it (5153 bytes; that format never changes).
// Layout, little-endian: "KCTABLES" (8 bytes); the number of tables (u32) at 8; from 12,
// one entry per table: the row of the line that brought it in (u32; kStartRow for the
// table the log starts with; with kKeptRowFlag, the row the variables of a removed line
// are kept for) and the image. Written whole through the atomic writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "log/log_lines.h"
#include "files/varsfile.h"

namespace kc {

inline constexpr std::string_view kTablesMagic = "KCTABLES";
inline constexpr size_t kTablesCountOffset = 8;
inline constexpr size_t kTablesHeaderSize = 12;
inline constexpr size_t kTableRowSize = 4;
inline constexpr size_t kTableEntrySize = kTableRowSize + kVarsFileSize;
static_assert(kTablesHeaderSize == kTablesMagic.size() + 4 && kTableEntrySize == 5157, "the tables file's layout");
inline constexpr uint32_t kStartRow = 0xFFFFFFFF;
inline constexpr uint32_t kKeptRowFlag = 0x80000000;
// The most tables read: far more loads of the variables than a log of a million lines holds.
inline constexpr size_t kTablesMax = 4096;
inline constexpr size_t kTablesFileMax = kTablesHeaderSize + kTableEntrySize * kTablesMax;

// The tables a log carries, as read back.
struct TLogTables {
  VarsImage Start{};
  std::vector<std::pair<size_t, VarsImage>> Loaded;  // by row, in order
  std::vector<std::pair<size_t, VarsImage>> Kept;    // by row, in order
};

// The tables file of log: its start table, the tables lines brought in and the variables
// kept for a line, the newest kTablesMax - 1 of them when there are more (the older ones
// then count no longer). For a file that holds log's lines from row from on, the rows count
// from there and the file starts from the variables before row from (its declarations and
// assignments calculated again as TableBefore does, with the default options).
std::string EncodeTables(const TLogLines& log, size_t from = 0);

// The tables of a file's bytes; false for bytes that are no tables file (a wrong header,
// a count beyond kTablesMax or the bytes there are, rows of either kind out of order).
bool DecodeTables(std::span<const uint8_t> bytes, TLogTables& out);

// Drops the tables read back that log's lines no longer carry: a table brought in belongs
// to a report line (whatever its wording or language), so a row beyond the log or holding
// a calculation now (lines of another program in between) has lost it; the variables kept
// for a row stay while the row (or the next line, row Count()) is there.
void KeepTablesOfLines(const TLogLines& log, TLogTables& tables);

}  // namespace kc
