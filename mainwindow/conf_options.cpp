// SPDX-License-Identifier: GPL-3.0-or-later
// keshcalc.conf: keys, their stored words, and writing each change at once.
#include "conf_options.h"

#include <iterator>

#include <QFile>

#include "names.h"
#include "user_folders.h"

namespace kc {

namespace {

// The part before the slash becomes the INI section. Renaming a key makes values stored under the
// old name read as the default.
constexpr char kExactIntegersKey[] = "Answer/ExactIntegers";
constexpr char kCopyStyleKey[] = "Answer/CopyStyle";
constexpr char kKeepSessionKey[] = "Session/Keep";
constexpr char kBitViewXKey[] = "BitView/X";
constexpr char kBitViewYKey[] = "BitView/Y";
constexpr char kBitViewShownKey[] = "BitView/Shown";

// The words the file holds for the copy styles, by TCopyStyle.
constexpr const char* kCopyStyleWords[] = {"shown", "c", "basic", "digits"};
// CopyStyle and SetCopyStyle index the words by style, so a count that differs from theirs stops
// the build.
static_assert(std::size(kCopyStyleWords) == kCopyStyleCount);

}  // namespace

TConfOptions::TConfOptions(const QString& path) : file_(path, QSettings::IniFormat) {}

TConfOptions::TConfOptions() : TConfOptions(QFile::decodeName(ConfigFile(kConfFileName).c_str())) {}

bool TConfOptions::Write(const char* key, const QVariant& value) {
  file_.setValue(QLatin1String(key), value);
  return Sync();
}

// The new value is already in file_ when this runs, so after a false return the getters still give
// it for this run.
bool TConfOptions::Sync() {
  // The folder has to exist before sync() can create the file in it; a nonzero result ends the
  // attempt.
  if (MakeFolderFor(QFile::encodeName(file_.fileName()).toStdString()) != 0) return false;
  file_.sync();
  return file_.status() == QSettings::NoError;
}

bool TConfOptions::ExactIntegers() const {
  // Only the exact word "true" turns this on: "1" or "True" reads as off.
  return file_.value(QLatin1String(kExactIntegersKey)).toString() == QLatin1String("true");
}

bool TConfOptions::SetExactIntegers(bool on) {
  return Write(kExactIntegersKey, on ? QStringLiteral("true") : QStringLiteral("false"));
}

TCopyStyle TConfOptions::CopyStyle() const {
  const QString word = file_.value(QLatin1String(kCopyStyleKey)).toString();
  // The word's position is the style's value: "basic", at index 2, gives style 2. Case matters, so
  // "Basic" falls through to the default.
  for (int i = 0; i < kCopyStyleCount; ++i)
    if (word == QLatin1String(kCopyStyleWords[i])) return static_cast<TCopyStyle>(i);
  return TCopyStyle::AsShown;
}

bool TConfOptions::SetCopyStyle(TCopyStyle style) {
  return Write(kCopyStyleKey, QString::fromLatin1(kCopyStyleWords[static_cast<int>(style)]));
}

bool TConfOptions::KeepSession() const {
  // Compared with "false", not "true", so that a missing or unknown word leaves the option on.
  return file_.value(QLatin1String(kKeepSessionKey)).toString() != QLatin1String("false");
}

bool TConfOptions::SetKeepSession(bool on) {
  return Write(kKeepSessionKey, on ? QStringLiteral("true") : QStringLiteral("false"));
}

TBitViewPlacement TConfOptions::BitViewPlacement() const {
  TBitViewPlacement p;
  bool okX = false, okY = false;
  p.X = file_.value(QLatin1String(kBitViewXKey)).toInt(&okX);
  p.Y = file_.value(QLatin1String(kBitViewYKey)).toInt(&okY);
  // Both numbers must parse: X=100 without a Y leaves Known false, though p.X is 100.
  p.Known = okX && okY;
  p.Shown = file_.value(QLatin1String(kBitViewShownKey), false).toBool();
  return p;
}

// All three values go in before one Sync. Known is not stored, so the next read finds a placement
// whatever it was here.
bool TConfOptions::SetBitViewPlacement(const TBitViewPlacement& p) {
  file_.setValue(QLatin1String(kBitViewXKey), p.X);
  file_.setValue(QLatin1String(kBitViewYKey), p.Y);
  file_.setValue(QLatin1String(kBitViewShownKey), p.Shown);
  return Sync();
}

}  // namespace kc
