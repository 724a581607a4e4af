// SPDX-License-Identifier: GPL-3.0-or-later
// A recalculation while the progress window runs the events: whatever the user reaches
// meanwhile (the panels' buttons and keys, the variables panel, the bit view, closing and
// reopening the panels, every menu item, typing into every window) and another program
// appending to the session log change nothing of what it reads; the log, the variables and
// the session files come out as an undisturbed recalculation leaves them. Closing the
// window, "Выход" and a termination signal stop it as Escape does.
#include <csignal>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "app/termination.h"
#include "log/session_files.h"
#include "mainwindow/session_store.h"
#include "tests/gui/panels_harness.h"

namespace kc {

class TestRecalcBusy : public QObject {
  Q_OBJECT
  std::unique_ptr<TPanelsHarness> h;
  static constexpr int kLines = 2500;  // more than one progress step

  QString StatePath(const char* name) const { return h->Path(QStringLiteral("state/") + name); }
  QByteArray File(const char* name) const {
    QFile f(StatePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QByteArray VarsImageNow() {
    VarsImage image;
    EncodeVars(h->Engine(), image);
    return {reinterpret_cast<const char*>(image.data()), int(image.size())};
  }

  // The windows with every panel shown, a session, a variable and a long log.
  void Start() {
    h->WriteSettings([](TCalcSettings& s) {
      s.ShowButtonPanel = true;
      s.ShowVarPanel = true;
    });
    h->OpenAll();
    h->Window().KeepSession(StatePath("session.kcl").toStdString(), StatePath("session.kcv").toStdString()).Restore();
    h->BitViewF().show();
    for (const char* e : {"DIM X", "X=7"}) h->Submit(e);
    for (int i = 0; i < kLines; ++i) h->AddLine(QString("X+%1=%2").arg(i).arg(i + 7));
    h->Submit("X*2");
  }
  // Runs the recalculation of the whole log in mode, with act done at its first step.
  void RecalculateWith(TMenuItem mode, const std::function<void()>& act) {
    h->Choose(mode);
    bool done = false;
    h->Dialogs().OnStep = [&](size_t, size_t) {
      if (!std::exchange(done, true) && act) act();
    };
    h->Choose(miRecalcLog1);
    h->Dialogs().OnStep = nullptr;
    QVERIFY(done);
  }
  // Closes the menus a request opened.
  static void ClosePopups() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }

  // The requests, each done at a step of a recalculation.
  struct TRequest {
    const char* Name;
    std::function<void(TPanelsHarness&)> Act;
    bool Refused = true;
  };
  static std::vector<TRequest> Requests() {
    std::vector<TRequest> requests = {
        {"every button of the button panel",
         [](TPanelsHarness& p) {
           for (QPushButton* b : p.ButtF().findChildren<QPushButton*>()) {
             b->click();
             ClosePopups();
           }
         }},
        {"every item of the button panel's menus",
         [](TPanelsHarness& p) {
           for (int m = 1; m <= kPopupMenuCount; ++m)
             for (QAction* a : p.ButtF().PopupMenu(m)->actions()) a->trigger();
         }},
        {"keys typed at the button panel",
         [](TPanelsHarness& p) {
           QTest::keyClicks(&p.ButtF(), "12+");
           QTest::keyClick(&p.ButtF(), Qt::Key_Backspace);
           QTest::keyClick(&p.ButtF(), Qt::Key_Return);
         }},
        {"keys typed in the field",
         [](TPanelsHarness& p) {
           QTest::keyClicks(&p.Edit1(), "5*");
           QTest::keyClick(&p.Edit1(), Qt::Key_Return);
           QTest::keyClick(&p.Edit1(), Qt::Key_Return, Qt::ControlModifier);
         }},
        {"keys typed in the log, the variables panel and the bit view",
         [](TPanelsHarness& p) {
           for (QWidget* w : std::initializer_list<QWidget*>{&p.ListBox1(), p.VarF().ListBox1(), &p.BitViewF()}) {
             QTest::keyClicks(w, "7+");
             QTest::keyClick(w, Qt::Key_Return);
             QTest::keyClick(w, Qt::Key_Delete, Qt::ShiftModifier);
           }
         }},
        {"a variable chosen in the variables panel",
         [](TPanelsHarness& p) {
           QListWidget& list = *p.VarF().ListBox1();
           list.setCurrentRow(0);
           QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
         }},
        {"a bit of the bit view",
         [](TPanelsHarness& p) {
           QTest::mouseClick(p.BitViewF().Grid1(), Qt::LeftButton, {}, p.BitViewF().Grid1()->BitCentre(3));
         }},
        {"a base accepted in the number dialog",
         [](TPanelsHarness& p) {
           p.InputForm().GetNumber("KeshCalc", "base", 0);
           p.InputForm().Edit1()->setText("7");
           p.InputForm().Button1Click();
           QCOMPARE(p.Settings().UserBase, 0);
         }},
        {"the panels closed and opened again",
         [](TPanelsHarness& p) {
           for (QWidget* w : std::initializer_list<QWidget*>{&p.ButtF(), &p.VarF(), &p.BitViewF()}) w->close();
           for (QWidget* w : std::initializer_list<QWidget*>{&p.ButtF(), &p.VarF(), &p.BitViewF()}) w->show();
         },
         false},
    };
    for (const TMenuItemDef& d : MenuTable())
      if ((d.Kind == TItemKind::Command || d.Kind == TItemKind::Checked) && d.Item != miQuit1)
        requests.push_back({d.Name, [item = d.Item](TPanelsHarness& p) {
                              p.Window().MenuItem(item).trigger();
                              ClosePopups();
                            }});
    return requests;
  }

 private slots:
  void init() { h = std::make_unique<TPanelsHarness>(); }
  void cleanup() { h.reset(); }

  void requestsMeanwhileChangeNothingItReads() {
    Start();
    // What an undisturbed recalculation gives, in each of the two modes.
    QStringList expected[2];
    for (int k : {0, 1}) {
      RecalculateWith(k ? miDec1 : miHex1, nullptr);
      expected[k] = h->LogLines();
    }
    QCOMPARE(expected[0].at(kLines + 1), QString("X+%1=%2h").arg(kLines - 1).arg(QString::number(kLines + 6, 16).toUpper()));
    QCOMPARE(expected[1].last(), QString("X*2=14"));
    int k = 0;
    for (const TRequest& r : Requests()) {
      k = 1 - k;
      const QString field = h->Edit1().text();
      const qsizetype calls = h->Dialogs().Calls.size();
      RecalculateWith(k ? miDec1 : miHex1, [&] { r.Act(*h); });
      ClosePopups();
      QVERIFY2(h->LogLines() == expected[k], r.Name);
      QVERIFY2(h->Edit1().text() == field, r.Name);
      // A request refused says why in the progress window.
      const bool explained = std::any_of(h->Dialogs().Calls.begin() + calls, h->Dialogs().Calls.end(),
                                         [](const TFakeDialogs::TCall& c) { return c.Kind == "explain"; });
      QVERIFY2(explained == r.Refused, r.Name);
      QVERIFY2(File("session.kcl") == QByteArray::fromStdString(h->Window().Log()->FileText()), r.Name);
      QVERIFY2(File("session.kcv") == VarsImageNow(), r.Name);
      // Shown again for the next request.
      for (QWidget* w : std::initializer_list<QWidget*>{&h->ButtF(), &h->VarF(), &h->BitViewF()}) w->show();
    }
    h->Choose(miDec1);
    h->Submit("X+1");  // the variables as the log leaves them
    QCOMPARE(h->LastLine(), QString("X+1=8"));
  }

  // Another program on the same state folder appends a line meanwhile: it stays in the
  // session log after the recalculated lines, and no line is cut or doubled.
  void anotherProgramAppendsMeanwhile() {
    Start();
    RecalculateWith(miHex1, [&] {
      TSessionFiles other(StatePath("session.kcl").toStdString(), StatePath("session.kcv").toStdString());
      TLogLines line;
      line.Append("6*7=42");
      QCOMPARE(other.AppendLines(line, 0, 0), 0);
      // Following the other programs waits for the end of the recalculation.
      h->Window().Session()->FollowOthers();
    });
    QCOMPARE(h->LastLine(), QString("X*2=Eh"));
    QCOMPARE(File("session.kcl"), QByteArray::fromStdString(h->Window().Log()->FileText()) + "6*7=42\r\n");
    QCOMPARE(File("session.kcv"), VarsImageNow());
    // Then the other program's line comes in, once, and the file is the log.
    h->Window().Session()->FollowOthers();
    QCOMPARE(h->LastLine(), QString("6*7=42"));
    QCOMPARE(File("session.kcl"), QByteArray::fromStdString(h->Window().Log()->FileText()));
  }

  // A line the window itself adds meanwhile (a report) waits: it follows the recalculated
  // lines, in the log and in the session log.
  void theWindowsOwnLineWaits() {
    Start();
    RecalculateWith(miHex1, [&] { h->AddLine("Переменные сохранены"); });
    const QStringList lines = h->LogLines();
    QCOMPARE(lines.mid(lines.size() - 3), QStringList({"X+2499=9CAh", "X*2=Eh", "Переменные сохранены"}));
    QCOMPARE(File("session.kcl"), QByteArray::fromStdString(h->Window().Log()->FileText()));
  }

  // Closing the window meanwhile, in each way: the recalculation stops as on Escape, the
  // log and the session files byte for byte as before.
  void closingMeanwhileStopsIt_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("the close box") << 0;
    QTest::newRow("Выход") << 1;
    QTest::newRow("SIGTERM") << 2;
  }
  void closingMeanwhileStopsIt() {
    QFETCH(int, way);
    CatchTerminationSignals();
    Start();
    TTermination termination(h->Window());
    const QStringList lines = h->LogLines();
    const QByteArray files[] = {File("session.kcl"), File("session.kcv"), File("session.kct")};
    RecalculateWith(miHex1, [&] {
      if (way == 0) h->Window().close();
      if (way == 1) h->Choose(miQuit1);
      if (way == 2) {
        std::raise(SIGTERM);  // as the real progress window does, the events are run
        for (int i = 0; i < 5 && !termination.Ended(); ++i) QCoreApplication::processEvents();
        QVERIFY(termination.Ended());
      }
    });
    QVERIFY(!h->Window().isVisible());
    QCOMPARE(h->LogLines(), lines);
    QCOMPARE(File("session.kcl"), files[0]);
    QCOMPARE(File("session.kcv"), files[1]);
    QCOMPARE(File("session.kct"), files[2]);
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestRecalcBusy)
#include "tst_recalc_busy.moc"
