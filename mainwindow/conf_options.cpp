// SPDX-License-Identifier: GPL-3.0-or-later
// keshcalc.conf: keys, their stored words, and writing each change at once.
#include "conf_options.h"

#include <iterator>

#include "names.h"

namespace kc {

namespace {

constexpr char kExactIntegersKey[] = "Answer/ExactIntegers";
constexpr char kCopyStyleKey[] = "Answer/CopyStyle";

// The words the file holds for the copy styles, by TCopyStyle.
constexpr const char* kCopyStyleWords[] = {"shown", "c", "basic", "digits"};
static_assert(std::size(kCopyStyleWords) == kCopyStyleCount);

}  // namespace

TConfOptions::TConfOptions(const QString& path) : file_(path, QSettings::IniFormat) {}

TConfOptions::TConfOptions() : TConfOptions(QString::fromLatin1(kConfFileName)) {}

bool TConfOptions::Write(const char* key, const QVariant& value) {
  file_.setValue(QLatin1String(key), value);
  file_.sync();
  return file_.status() == QSettings::NoError;
}

bool TConfOptions::ExactIntegers() const {
  return file_.value(QLatin1String(kExactIntegersKey)).toString() == QLatin1String("true");
}

bool TConfOptions::SetExactIntegers(bool on) {
  return Write(kExactIntegersKey, on ? QStringLiteral("true") : QStringLiteral("false"));
}

TCopyStyle TConfOptions::CopyStyle() const {
  const QString word = file_.value(QLatin1String(kCopyStyleKey)).toString();
  for (int i = 0; i < kCopyStyleCount; ++i)
    if (word == QLatin1String(kCopyStyleWords[i])) return static_cast<TCopyStyle>(i);
  return TCopyStyle::AsShown;
}

bool TConfOptions::SetCopyStyle(TCopyStyle style) {
  return Write(kCopyStyleKey, QString::fromLatin1(kCopyStyleWords[static_cast<int>(style)]));
}

}  // namespace kc
