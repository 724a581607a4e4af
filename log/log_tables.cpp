// SPDX-License-Identifier: GPL-3.0-or-later
// The tables file, field by field at fixed offsets.
#include "log/log_tables.h"

#include <algorithm>

#include "log/recalc.h"

namespace kc {

namespace {

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += char(uint8_t(v >> (8 * i)));
}

// Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
// would be shifted into the sign bit.
uint32_t GetU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

void PutEntry(std::string& out, uint32_t row, const VarsImage& image) {
  PutU32(out, row);
  out.append(reinterpret_cast<const char*>(image.data()), image.size());
}

}  // namespace

std::string EncodeTables(const TLogLines& log, size_t from) {
  // Both kinds by row, a kept table marked so; what the reader takes: rows of the file a
  // u32 holds below the mark (kStartRow stands for the start), and the newest tables up to
  // the bound, the start table among them.
  std::vector<std::pair<size_t, bool>> rows;
  for (const size_t row : log.TableRows()) rows.push_back({row, false});
  for (const size_t row : log.KeptRows()) rows.push_back({row, true});
  std::sort(rows.begin(), rows.end());
  std::erase_if(rows, [from](const auto& r) { return r.first < from || r.first - from >= kKeptRowFlag; });
  if (rows.size() > kTablesMax - 1) rows.erase(rows.begin(), rows.end() - ptrdiff_t(kTablesMax - 1));
  std::string out(kTablesMagic);
  PutU32(out, uint32_t(1 + rows.size()));
  // A file that starts later than the log starts from the variables before its first line.
  VarsImage start = log.StartTable();
  if (from > 0) {
    TCalcEngine before;
    EngineInit(before);
    TableBefore(log, from, {}, before);
    EncodeVars(before, start);
  }
  PutEntry(out, kStartRow, start);
  for (const auto& [row, kept] : rows)
    PutEntry(out, uint32_t(row - from) | (kept ? kKeptRowFlag : 0), kept ? *log.KeptOf(row) : *log.TableOf(row));
  return out;
}

bool DecodeTables(std::span<const uint8_t> bytes, TLogTables& out) {
  out = {};
  if (bytes.size() < kTablesHeaderSize ||
      !std::equal(kTablesMagic.begin(), kTablesMagic.end(), reinterpret_cast<const char*>(bytes.data())))
    return false;
  const uint32_t count = GetU32(bytes.data() + kTablesCountOffset);
  if (count > kTablesMax || bytes.size() != kTablesHeaderSize + size_t(count) * kTableEntrySize) return false;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* entry = bytes.data() + kTablesHeaderSize + size_t(i) * kTableEntrySize;
    const uint32_t row = GetU32(entry);
    VarsImage image;
    std::copy_n(entry + kTableRowSize, kVarsFileSize, image.begin());
    if (row == kStartRow) {
      out.Start = image;
    } else {
      auto& kind = row & kKeptRowFlag ? out.Kept : out.Loaded;
      const size_t at = row & ~kKeptRowFlag;
      if (!kind.empty() && at <= kind.back().first) return false;
      kind.push_back({at, image});
    }
  }
  return true;
}

void KeepTablesOfLines(const TLogLines& log, TLogTables& tables) {
  std::erase_if(tables.Loaded, [&](const auto& entry) {
    return entry.first >= log.Count() || log.Parts(entry.first).Kind != TLineKind::Report;
  });
  std::erase_if(tables.Kept, [&](const auto& entry) { return entry.first > log.Count(); });
}

}  // namespace kc
