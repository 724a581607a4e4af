// SPDX-License-Identifier: GPL-3.0-or-later
// The variable table that every program on one state folder shares through the session's
// variables file. A program writes only what it changed: before it replaces the file it
// reads it again (under the folder's lock), and when another program replaced it since
// this one last read or wrote it, the two tables are merged variable by variable: the
// variables this program declared, assigned or dropped since then take its values, every
// other variable keeps the file's. So two programs assigning at the same moment both keep
// their assignment; when both assigned the same variable, the later write wins. Between
// its writes a program takes the other programs' changes in (Follow) before it calculates.
// Plain C++ over the session files.
#pragma once

#include <string>

#include "engine/engine.h"
#include "files/varsfile.h"
#include "log/session_files.h"

namespace kc {

// The table that base became in mine, laid over theirs: theirs with every variable that
// mine added, changed (name or value bytes) or removed since base. A variable mine adds
// follows theirs in mine's order; beyond 100 variables additions are left out.
VarsImage MergeVarTables(const VarsImage& base, const VarsImage& mine, const VarsImage& theirs);

class TSessionVars {
 public:
  // The variables file of files, written through it.
  explicit TSessionVars(TSessionFiles& files) : files_(files) {}

  // The file as it is now (or its absence) is what this program's table was read from or
  // written as: after the session's restore, or once the option is turned on.
  void Known();

  // When another program replaced the file since this one last read or wrote it: its
  // table, merged with e's changes since base, goes into e, and base becomes the file's.
  // True when e changed. A damaged or unreadable file changes nothing.
  bool Follow(TCalcEngine& e, VarsImage& base);

  // Writes e's table to the file (TSessionFiles::UpdateVars); when another program
  // replaced the file since this one last read or wrote it, the merge of the two tables is
  // written and taken into e (merged says so). base becomes what was written. errno or 0.
  int Save(TCalcEngine& e, VarsImage& base, bool& merged);

 private:
  // The file's bytes; false when it is missing, unreadable or not 5153 bytes long.
  bool ReadImage(VarsImage& out) const;

  TSessionFiles& files_;
  // The file as this program last read or wrote it. Its bytes, not its inode, size and
  // time: a replacement may reuse the inode number within the clock's resolution.
  bool knownPresent_ = false;
  VarsImage known_{};
};

}  // namespace kc
