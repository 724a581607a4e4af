// Settings file access. Writes go through a temporary file that replaces the old one
// only once complete, so no failure leaves a half-written settings file.
#include "settings_file.h"

#include <QFile>
#include <QSaveFile>

#include "names.h"

namespace kc {

bool ReadSettingsFile(TCalcSettings& s) {
  QFile file(QString::fromLatin1(kSettingsFileName));
  if (!file.open(QIODevice::ReadOnly)) return false;
  TSettingsImage img{};
  const qint64 n = file.read(reinterpret_cast<char*>(img.data()), qint64(img.size()));
  if (n <= 0) return false;
  LoadSettingsImage(s, img.data(), size_t(n));
  return n == qint64(img.size());
}

bool WriteSettingsFile(const TCalcSettings& s) {
  const TSettingsImage img = SettingsToImage(s);
  QSaveFile file(QString::fromLatin1(kSettingsFileName));
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(reinterpret_cast<const char*>(img.data()), qint64(img.size())) != qint64(img.size())) {
    file.cancelWriting();
    file.commit();
    return false;
  }
  return file.commit();
}

}  // namespace kc
