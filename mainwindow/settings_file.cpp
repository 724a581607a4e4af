// Settings file access. Writes go through a temporary file that is flushed to the disk
// and only then renamed over the old one, so no failure leaves a half-written settings
// file. (QSaveFile is not used: it reports success when its final flush fails, for
// example on a full disk, and renames the short file into place.)
#include "settings_file.h"

#include <QFile>

#include "names.h"
#include "varsfile.h"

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
  return WriteFileAtomically(kSettingsFileName, img) == 0;
}

}  // namespace kc
