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

#include <sys/types.h>

#include <ctime>
#include <string>

#include "engine/engine.h"
#include "files/varsfile.h"

namespace kc {

// The table that base became in mine, laid over theirs: theirs with every variable that
// mine added, changed (name or value bytes) or removed since base. A variable mine adds
// follows theirs in mine's order; beyond 100 variables additions are left out.
VarsImage MergeVarTables(const VarsImage& base, const VarsImage& mine, const VarsImage& theirs);

class TSessionVars {
 public:
  // path: the session's variables file.
  explicit TSessionVars(std::string path) : path_(std::move(path)) {}

  // The file as it is now (or its absence) is what this program's table was read from or
  // written as: after the session's restore, or once the option is turned on.
  void Known();

  // When another program replaced the file since this one last read or wrote it: its
  // table, merged with e's changes since base, goes into e, and base becomes the file's.
  // True when e changed. A damaged or unreadable file changes nothing.
  bool Follow(TCalcEngine& e, VarsImage& base);

  // Writes e's table to the file through the atomic writer; when another program replaced
  // the file since this one last read or wrote it, the merge of the two tables is written
  // and taken into e (merged says so). base becomes what was written. errno or 0.
  int Save(TCalcEngine& e, VarsImage& base, bool& merged);

  // The file changed since this program last read or wrote it (a stat, no read).
  bool ChangedOnDisk() const;

 private:
  struct TMark {
    dev_t Dev = 0;
    ino_t Ino = 0;
    off_t Size = -1;
    timespec Time{};
    bool operator==(const TMark& o) const {
      return Dev == o.Dev && Ino == o.Ino && Size == o.Size && Time.tv_sec == o.Time.tv_sec &&
             Time.tv_nsec == o.Time.tv_nsec;
    }
  };
  TMark MarkNow() const;
  // The file's table; false when it is missing, unreadable or damaged.
  bool ReadImage(VarsImage& out) const;

  std::string path_;
  TMark known_;
};

}  // namespace kc
