// SPDX-License-Identifier: GPL-3.0-or-later
// Both panels as the main window's commands and the settings record see them: creation
// from the record (placement, shown or hidden, fixed or sizeable frame), the hide
// handlers (the close box and the menu command leave the same flag and mark), "Выровнять"
// with shown and hidden panels (the bit view too), room for every window on a small
// screen, the main window's pop-up menu on the panels, and "Поверх других окон" for
// every window.
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>

#include "windows/bit_view.h"
#include "tests/gui/panels_harness.h"

namespace kc {

namespace {

// The panel's window, its flag in the record and its menu item.
struct TPanelRef {
  QWidget* Window;
  bool TCalcSettings::*Flag;
  TMenuItem Item;
};

}  // namespace

class TestPanels : public QObject {
  Q_OBJECT
  std::unique_ptr<TPanelsHarness> h;

  TPanelRef Panel(const QString& name) {
    if (name == "VarF") return {&h->VarF(), &TCalcSettings::ShowVarPanel, miN38};
    return {&h->ButtF(), &TCalcSettings::ShowButtonPanel, miN37};
  }
  static TFormPlacement Placement(const QRect& r) { return {r.y(), r.x(), r.height(), r.width(), false}; }
  static QRect RectOf(const TFormPlacement& p) { return {p.X, p.Y, p.Width, p.Height}; }
  TCalcSettings SavedRecord() {
    h->Choose(miC1);
    TCalcSettings saved{};
    ReadSettingsFile(saved);
    return saved;
  }

 private slots:
  void init() { h = std::make_unique<TPanelsHarness>(); }
  void cleanup() { h.reset(); }

  void createdFromTheRecord_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<bool>("fixedSize");
    QTest::newRow("variables panel shown") << "VarF" << true << QRect(450, 30, 220, 260) << false;
    QTest::newRow("variables panel hidden") << "VarF" << false << QRect(10, 300, 180, 150) << false;
    QTest::newRow("button panel shown") << "ButtF" << true << QRect(20, 320, 311, 232) << true;
    QTest::newRow("button panel hidden") << "ButtF" << false << QRect(300, 100, 330, 250) << true;
  }
  void createdFromTheRecord() {
    QFETCH(QString, panel);
    QFETCH(bool, shown);
    QFETCH(QRect, frame);
    QFETCH(bool, fixedSize);
    h->WriteSettings([&](TCalcSettings& s) {
      (panel == "VarF" ? s.VarPanelPlacement : s.ButtonPanelPlacement) = Placement(frame);
      (panel == "VarF" ? s.ShowVarPanel : s.ShowButtonPanel) = shown;
    });
    h->OpenAll();
    const TPanelRef p = Panel(panel);
    QCOMPARE(p.Window->isVisible(), shown);
    QCOMPARE(p.Window->frameGeometry(), frame);
    QCOMPARE(h->Window().MenuItem(p.Item).isChecked(), shown);
    QCOMPARE(p.Window->minimumSize() == p.Window->maximumSize(), fixedSize);
    // Saving captures the panel, hidden or not, where it is.
    const TCalcSettings saved = SavedRecord();
    QCOMPARE(RectOf(panel == "VarF" ? saved.VarPanelPlacement : saved.ButtonPanelPlacement), frame);
    QCOMPARE(saved.*p.Flag, shown);
  }

  void hidingClearsTheFlagAndTheMark_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("way");
    QTest::newRow("variables panel, menu command") << "VarF" << "menu";
    QTest::newRow("variables panel, close box") << "VarF" << "close box";
    QTest::newRow("button panel, menu command") << "ButtF" << "menu";
    QTest::newRow("button panel, close box") << "ButtF" << "close box";
  }
  void hidingClearsTheFlagAndTheMark() {
    QFETCH(QString, panel);
    QFETCH(QString, way);
    h->WriteSettings([](TCalcSettings& s) { s.ShowVarPanel = s.ShowButtonPanel = true; });
    h->OpenAll();
    const TPanelRef p = Panel(panel);
    QVERIFY(p.Window->isVisible());
    if (way == "menu") h->Choose(p.Item);
    else p.Window->close();
    QVERIFY(!p.Window->isVisible());
    QCOMPARE(h->Settings().*p.Flag, false);
    QVERIFY(!h->Window().MenuItem(p.Item).isChecked());
    QCOMPARE(SavedRecord().*p.Flag, false);

    h->Choose(p.Item);  // shown again
    QVERIFY(p.Window->isVisible());
    QCOMPARE(h->Settings().*p.Flag, true);
    QVERIFY(h->Window().MenuItem(p.Item).isChecked());
  }

  void alignPutsThePanelsBesideAndBelow_data() {
    QTest::addColumn<bool>("shown");
    QTest::newRow("shown panels") << true;
    QTest::newRow("hidden panels move too") << false;
  }
  void alignPutsThePanelsBesideAndBelow() {
    QFETCH(bool, shown);
    h->WriteSettings([&](TCalcSettings& s) {
      s.MainPlacement = Placement({100, 50, 400, 200});
      s.VarPanelPlacement = Placement({0, 0, 220, 250});
      s.ButtonPanelPlacement = Placement({600, 400, 311, 232});
      s.ShowVarPanel = s.ShowButtonPanel = shown;
    });
    TKCalc& w = h->OpenAll();
    TBitViewF& bits = h->BitViewF();
    if (shown) h->Choose(miBitView1);
    QVERIFY(TPanelsHarness::Activate(w));
    QTRY_COMPARE(w.frameGeometry(), QRect(100, 50, 400, 200));
    QTest::keyClick(&h->Edit1(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(h->Settings().VarPanelPlacement.X, 0);  // the record waits for the next capture
    if (!shown) {
      h->Choose(miN38);
      h->Choose(miN37);
      h->Choose(miBitView1);
    }
    QCOMPARE(h->VarF().frameGeometry(), QRect(500, 50, 220, 250));
    QCOMPARE(h->ButtF().frameGeometry(), QRect(100, 250, 311, 232));
    // The bit view under the variables panel, right of the button panel, moved back onto
    // the 800 pixels wide screen as far as it sticks out: on none of the others.
    const QRect view = bits.frameGeometry();
    QCOMPARE(view.topLeft(), QPoint(std::min(500, 800 - view.width()), 300));
    for (const QWidget* other : {static_cast<QWidget*>(&w), static_cast<QWidget*>(&h->VarF()), static_cast<QWidget*>(&h->ButtF())})
      QVERIFY2(!view.intersects(other->frameGeometry()), qPrintable(other->objectName()));
    const TCalcSettings saved = SavedRecord();
    QCOMPARE(RectOf(saved.VarPanelPlacement), QRect(500, 50, 220, 250));
    QCOMPARE(RectOf(saved.ButtonPanelPlacement), QRect(100, 250, 311, 232));
  }

  // On the 800 x 800 screen: the bit view shown for the first time where there is no room
  // for it beside the main window (the panels whole on the screen and apart, the button
  // panel moved aside by the user), and stored places that no longer fit the screen. The
  // windows end whole on the screen, none over another, the main window moved.
  void roomForEveryWindowOnASmallScreen_data() {
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("vars");
    QTest::addColumn<QRect>("buttons");
    QTest::addColumn<QByteArray>("conf");  // keshcalc.conf; empty: the bit view shown from the menu
    QTest::newRow("bit view shown from the menu")
        << QRect(100, 500, 400, 200) << QRect(500, 500, 200, 200) << QRect(480, 0, 311, 232) << QByteArray();
    QTest::newRow("stored on a larger screen") << QRect(500, 700, 400, 200) << QRect(900, 700, 200, 200)
                                               << QRect(500, 900, 311, 232)
                                               << QByteArray("[BitView]\nShown=true\nX=900\nY=900\n");
  }
  void roomForEveryWindowOnASmallScreen() {
    QFETCH(QRect, main);
    QFETCH(QRect, vars);
    QFETCH(QRect, buttons);
    QFETCH(QByteArray, conf);
    h->WriteSettings([&](TCalcSettings& s) {
      s.MainPlacement = Placement(main);
      s.VarPanelPlacement = Placement(vars);
      s.ButtonPanelPlacement = Placement(buttons);
      s.ShowVarPanel = s.ShowButtonPanel = true;
    });
    if (!conf.isEmpty()) {
      QFile file(h->Path("keshcalc.conf"));
      QVERIFY(file.open(QIODevice::WriteOnly) && file.write(conf) == conf.size());
    }
    TKCalc& w = h->OpenAll();
    w.show();
    if (conf.isEmpty()) h->Choose(miBitView1);
    const QList<QWidget*> windows{&w, &h->VarF(), &h->ButtF(), &h->BitViewF()};
    const QRect screen(0, 0, 800, 800);
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), screen);
    const auto layout = [&windows] {
      QStringList frames;
      for (const QWidget* x : windows) {
        const QRect f = x->frameGeometry();
        frames << QStringLiteral("%1 %2,%3 %4x%5")
                      .arg(x->objectName())
                      .arg(f.x())
                      .arg(f.y())
                      .arg(f.width())
                      .arg(f.height());
      }
      return frames.join("; ");
    };
    const auto wholeAndApart = [&] {
      for (qsizetype i = 0; i < windows.size(); ++i) {
        if (!windows[i]->isVisible() || !screen.contains(windows[i]->frameGeometry())) return false;
        for (qsizetype j = i + 1; j < windows.size(); ++j)
          if (windows[i]->frameGeometry().intersects(windows[j]->frameGeometry())) return false;
      }
      return true;
    };
    QTRY_VERIFY2(wholeAndApart(), qPrintable(layout()));
    QVERIFY2(w.frameGeometry().topLeft() != main.topLeft(), qPrintable(layout()));
  }

  void rightClickOpensTheMainWindowsMenu_data() {
    QTest::addColumn<QString>("panel");
    QTest::newRow("variables panel's list") << "VarF";
    QTest::newRow("button panel's button") << "ButtF";
  }
  void rightClickOpensTheMainWindowsMenu() {
    QFETCH(QString, panel);
    h->WriteSettings([](TCalcSettings& s) { s.ShowVarPanel = s.ShowButtonPanel = true; });
    h->OpenAll();
    QWidget* over = panel == "VarF" ? h->VarF().ListBox1()->viewport()
                                    : static_cast<QWidget*>(h->ButtF().findChild<QPushButton*>("Button1"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), over->mapToGlobal(QPoint(3, 3)));
    QCoreApplication::sendEvent(over, &event);
    QMenu* menu = h->Window().PopupMenu1();
    QTRY_VERIFY(menu->isVisible());
    // At the click, or moved left just as far as the screen's edge needs.
    const QPoint click = over->mapToGlobal(QPoint(3, 3));
    QCOMPARE(menu->pos().y(), click.y());
    if (menu->pos().x() != click.x()) QCOMPARE(menu->geometry().right(), menu->screen()->geometry().right());
    menu->hide();
  }

  // "Поверх других окон" puts the main window and every panel, shown or hidden, above
  // other windows and back, keeping the shown ones shown where they were; the option is
  // kept in keshcalc.conf and holds from the next start on.
  void staysOnTopHoldsForEveryWindow() {
    h->WriteSettings([](TCalcSettings& s) { s.ShowVarPanel = true; });
    h->OpenAll();
    QWidget* const windows[] = {&h->Window(), &h->VarF(), &h->ButtF(), &h->BitViewF()};
    const auto above = [&windows](bool on) {
      for (QWidget* w : windows)
        if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != on) return false;
      return true;
    };
    QVERIFY(above(false));
    QVERIFY(!h->Window().MenuItem(miOnTop1).isChecked());
    const QPoint varsAt = h->VarF().pos();
    for (const bool on : {true, false, true}) {
      h->Choose(miOnTop1);
      QVERIFY(above(on));
      QCOMPARE(h->Window().MenuItem(miOnTop1).isChecked(), on);
      QVERIFY(h->Window().isVisible() && h->VarF().isVisible());
      QVERIFY(!h->ButtF().isVisible());
      QCOMPARE(h->VarF().pos(), varsAt);
      QCOMPARE(QSettings(h->Path("keshcalc.conf"), QSettings::IniFormat).value("Window/StaysOnTop").toString(),
               QString(on ? "true" : "false"));
    }
    // A panel shown later is above too.
    h->Choose(miN37);
    QVERIFY(h->ButtF().isVisible());
    QVERIFY(h->ButtF().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  }
  void staysOnTopFromTheStart() {
    QFile conf(h->Path("keshcalc.conf"));
    QVERIFY(conf.open(QIODevice::WriteOnly) && conf.write("[Window]\nStaysOnTop=true\n") > 0);
    conf.close();
    h->OpenAll();
    for (QWidget* w : std::initializer_list<QWidget*>{&h->Window(), &h->VarF(), &h->ButtF(), &h->BitViewF()})
      QVERIFY2(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), qPrintable(w->objectName()));
    QVERIFY(h->Window().MenuItem(miOnTop1).isChecked());
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestPanels)
#include "tst_panels.moc"
