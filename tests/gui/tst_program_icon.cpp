// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: the PNG renderings built in at every size, and the lookup by the
// application id, which prefers an icon theme's drawing (drawn at the same sizes) and
// otherwise falls back to them.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "app/program_icon.h"
#include "tests/gui/test_main.h"

namespace kc {

class TestProgramIcon : public QObject {
  Q_OBJECT
  QTemporaryDir themes_;

  // An icon theme "hicolor" under themes_ holding a drawing of its own (plain red) under
  // the id at 128 and 48 pixels, listed largest first as the theme's index may list them.
  void MakeTheme() {
    QFile index(themes_.filePath(QStringLiteral("hicolor/index.theme")));
    QVERIFY(QDir().mkpath(themes_.filePath(QStringLiteral("hicolor"))));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=hicolor\nDirectories=128x128/apps,48x48/apps\n\n"
                "[128x128/apps]\nSize=128\nType=Threshold\n\n[48x48/apps]\nSize=48\nType=Threshold\n");
    index.close();
    for (int size : {128, 48}) {
      const QString apps = themes_.filePath(QStringLiteral("hicolor/%1x%1/apps").arg(size));
      QVERIFY(QDir().mkpath(apps));
      QImage red(size, size, QImage::Format_ARGB32);
      red.fill(Qt::red);
      QVERIFY(red.save(apps + "/" + QLatin1String(kApplicationId) + ".png"));
    }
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

  // The theme's drawing is used, at every size of the built-in renderings and smallest
  // first (the window system takes the sizes in order and stops at one too large).
  void themeIconFoundByTheApplicationIdAtEverySize() {
    MakeTheme();
    QIcon::setThemeSearchPaths({themes_.path()});
    QIcon::setThemeName(QStringLiteral("hicolor"));
    const QIcon icon = ProgramIcon();
    const QList<QSize> sizes = {{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    QCOMPARE(icon.availableSizes(), sizes);
    for (const QSize& size : sizes) {
      const QImage image = icon.pixmap(size, 1.0).toImage();
      QCOMPARE(image.size(), size);
      QCOMPARE(image.pixelColor(size.width() / 2, size.height() / 2), QColor(Qt::red));
    }
  }

  void builtInWhenNoThemeHasIt() {
    QTemporaryDir empty;
    QIcon::setThemeSearchPaths({empty.path()});
    QIcon::setThemeName(QStringLiteral("hicolor"));
    const QIcon icon = ProgramIcon();
    QVERIFY(icon.name().isEmpty());
    QCOMPARE(icon.availableSizes(),
             QList<QSize>({{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    QVERIFY(!icon.pixmap(QSize(32, 32)).isNull());
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestProgramIcon)
#include "tst_program_icon.moc"
