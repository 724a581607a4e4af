// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: the PNG renderings built in at every size, and the lookup by the
// application id, which prefers an icon theme's drawing and otherwise falls back to them.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include "program_icon.h"
#include "test_main.h"

namespace kc {

class TestProgramIcon : public QObject {
  Q_OBJECT
  QTemporaryDir themes_;

  // An icon theme "hicolor" under themes_ holding the 48-pixel rendering under the id.
  void MakeTheme() {
    const QString apps = themes_.filePath(QStringLiteral("hicolor/48x48/apps"));
    QVERIFY(QDir().mkpath(apps));
    QFile index(themes_.filePath(QStringLiteral("hicolor/index.theme")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
    index.close();
    const QString id = QLatin1String(kApplicationId);
    QVERIFY(QFile::copy(QStringLiteral(":/icons/48x48/apps/%1.png").arg(id), apps + "/" + id + ".png"));
  }

 private slots:
  void builtInRenderingsAtEverySize_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 48, 64, 128, 256}) QTest::newRow(QByteArray::number(size)) << size;
  }
  void builtInRenderingsAtEverySize() {
    QFETCH(int, size);
    const QIcon icon = BuiltInProgramIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(image.pixelColor(size / 2, size / 2).alpha() == 255);  // drawn, not a blank
  }

  void themeIconFoundByTheApplicationId() {
    MakeTheme();
    QIcon::setThemeSearchPaths({themes_.path()});
    QIcon::setThemeName(QStringLiteral("hicolor"));
    const QIcon icon = ProgramIcon();
    QCOMPARE(icon.name(), QLatin1String(kApplicationId));
    QVERIFY(!icon.pixmap(QSize(48, 48)).isNull());
  }

  void builtInWhenNoThemeHasIt() {
    QTemporaryDir empty;
    QIcon::setThemeSearchPaths({empty.path()});
    QIcon::setThemeName(QStringLiteral("hicolor"));
    const QIcon icon = ProgramIcon();
    QVERIFY(icon.name().isEmpty());
    QCOMPARE(icon.availableSizes().size(), 6);
    QVERIFY(!icon.pixmap(QSize(32, 32)).isNull());
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestProgramIcon)
#include "tst_program_icon.moc"
