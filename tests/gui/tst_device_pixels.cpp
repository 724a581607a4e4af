// SPDX-License-Identifier: GPL-3.0-or-later
// Logical and device pixels: geometries at uniform and per-screen factors, the screen
// chosen by a geometry's centre, margins, and the round trip a placement makes at every
// start and close (logical, device, logical) giving back the same numbers.
#include <vector>

#include <QTest>

#include "widgets/device_pixels.h"
#include "tests/gui/test_main.h"

namespace kc {

namespace {

using TScreens = std::vector<TScreenScale>;

// Two monitors side by side: the left one at factor 1, the right one at 2 (1280 device
// pixels wide, 640 logical ones).
const TScreens kMixed{{QRect(0, 0, 1280, 1600), 1}, {QRect(1280, 0, 640, 800), 2}};

}  // namespace

class TestDevicePixels : public QObject {
  Q_OBJECT

 private slots:
  void geometries_data() {
    QTest::addColumn<qreal>("factor");  // of one screen at the origin; 0: the two monitors
    QTest::addColumn<QRect>("logical");
    QTest::addColumn<QRect>("device");
    QTest::newRow("factor 1") << 1.0 << QRect(101, 37, 399, 201) << QRect(101, 37, 399, 201);
    QTest::newRow("factor 2") << 2.0 << QRect(56, 92, 400, 200) << QRect(112, 184, 800, 400);
    QTest::newRow("factor 1.25, rounded") << 1.25 << QRect(101, 37, 399, 201) << QRect(126, 46, 499, 251);
    QTest::newRow("factor 1.5") << 1.5 << QRect(40, 41, 311, 232) << QRect(60, 62, 467, 348);
    QTest::newRow("left monitor, factor 1") << 0.0 << QRect(460, 40, 200, 220) << QRect(460, 40, 200, 220);
    // Scaled about the right monitor's corner, which is the same in both units.
    QTest::newRow("right monitor, factor 2") << 0.0 << QRect(1320, 40, 400, 250) << QRect(1360, 80, 800, 500);
    QTest::newRow("across the edge, centre on the right") << 0.0 << QRect(1200, 0, 400, 100) << QRect(1120, 0, 800, 200);
    QTest::newRow("across the edge, centre on the left") << 0.0 << QRect(1000, 0, 400, 100) << QRect(1000, 0, 400, 100);
  }
  void geometries() {
    QFETCH(qreal, factor);
    QFETCH(QRect, logical);
    QFETCH(QRect, device);
    const TScreens screens = factor > 0 ? TScreens{{QRect(0, 0, 4000, 4000), factor}} : kMixed;
    QCOMPARE(ToDevicePixels(logical, screens, screens.front()), device);
    QCOMPARE(ToLogicalPixels(device, screens, screens.front()), logical);
  }

  void offEveryScreenTakesTheFallback() {
    const TScreenScale fallback{QRect(0, 0, 100, 100), 3};
    QCOMPARE(ToDevicePixels(QRect(-500, -500, 10, 10), kMixed, fallback), QRect(-1500, -1500, 30, 30));
    // A rect that only overlaps the right monitor is converted by it.
    QCOMPARE(ToDevicePixels(QRect(1900, 790, 100, 100), kMixed, fallback), QRect(2520, 1580, 200, 200));
  }

  void margins_data() {
    QTest::addColumn<QMargins>("device");
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<QMargins>("logical");
    QTest::newRow("factor 1") << QMargins(1, 20, 1, 5) << 1.0 << QMargins(1, 20, 1, 5);
    // Each pair's sum rounded, so the frame's size is 2 x 12.5 rounded, not 2 x 13.
    QTest::newRow("factor 2, odd sums") << QMargins(1, 20, 1, 5) << 2.0 << QMargins(1, 10, 0, 3);
    QTest::newRow("factor 1.5") << QMargins(3, 30, 3, 3) << 1.5 << QMargins(2, 20, 2, 2);
  }
  void margins() {
    QFETCH(QMargins, device);
    QFETCH(qreal, factor);
    QFETCH(QMargins, logical);
    QCOMPARE(ToLogicalPixels(device, factor), logical);
  }

  // Whatever the numbers, a placement put on the screen and read back is unchanged, so
  // that start and close cycles leave the settings as they were.
  void roundTripKeepsEveryPlacement() {
    for (qreal factor : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
      const TScreens screens{{QRect(0, 0, 4000, 3000), factor}};
      for (int x = -7; x < 300; x += 7)
        for (int size = 100; size < 400; size += 13) {
          const QRect r(x, x / 2, size, size + 1);
          QCOMPARE(ToLogicalPixels(ToDevicePixels(r, screens, screens.front()), screens, screens.front()), r);
        }
    }
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestDevicePixels)
#include "tst_device_pixels.moc"
