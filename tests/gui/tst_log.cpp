// SPDX-License-Identifier: GPL-3.0-or-later
// The log window: putting a line's expression back into the field, the edit commands on
// either control with their shortcuts, clearing the log, the pop-up menu's adjustments
// and a right double-click keeping it open, the layout rule, and long lines scrolled
// sideways and shown whole in a tooltip.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStyleHints>
#include <QToolTip>

#include "tests/gui/window_harness.h"

namespace kc {

class TestLog : public QObject {
  Q_OBJECT
  std::unique_ptr<TWindowHarness> h;

  // visualRect() answers in viewport coordinates, so the click goes to the viewport and not to the
  // list itself. The row has to be in sight, or its centre lies outside the area that takes
  // clicks.
  void ClickLine(int row, Qt::MouseButton button = Qt::LeftButton) {
    TLogView& view = h->ListBox1();
    const QRect r = view.visualRect(view.model()->index(row, 0));
    QTest::mouseClick(view.viewport(), button, {}, r.center());
  }
  // The log holds lines; line row (or none for -1) is selected and the log has the focus.
  void FocusLog(const QStringList& lines, int row) {
    for (const QString& l : lines) h->AddLine(l);
    h->ListBox1().setFocus();
    // Selected after the lines exist, since a row number means nothing in an empty log; -1 leaves
    // the log focused with no line selected.
    h->ListBox1().SelectRow(row);
  }

 private slots:
  void init() {
    h = std::make_unique<TWindowHarness>();
    h->Open();
  }
  void cleanup() { h.reset(); }

  // Each kind of line (log_line_test.cpp holds the rule's cases), and lines beyond 255
  // characters.
  void expressionOfLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expression");
    QTest::newRow("answer") << "2+3=5" << "2+3";
    QTest::newRow("message: spaces before the bracket dropped") << "DIM X  [Объявлено]" << "DIM X";
    // With no answer mark and no bracketed message there is nothing to strip, so the text comes
    // back unchanged.
    QTest::newRow("overflow line whole")
        << "Переполнение при переводе в другую систему счисления" << "Переполнение при переводе в другую систему счисления";
    QTest::newRow("last character never a mark") << "abc=" << "abc=";
    QTest::newRow("long line without marks: first 255") << QString(300, 'y') << QString(255, 'y');
    // The '=' stands at index 260, behind the limit, so 255 of the 260 ones come back.
    QTest::newRow("answer mark beyond 255: first 255") << QString(260, '1') + "=1" << QString(255, '1');
    // The message and the two spaces before it go first, which leaves 300 brackets; the limit then
    // takes 45 more.
    QTest::newRow("long message line: its expression, cut at 255")
        << QString(300, '(') + "  [Неверно расставлены скобки]" << QString(255, '(');
  }
  // The line read back by the one rule of the log's lines, cut to 255 characters.
  void expressionOfLine() {
    QFETCH(QString, line);
    QFETCH(QString, expression);
    // A first line makes the tested one row 1, so a click that took the top row by mistake would
    // give "1+1".
    h->AddLine("1+1=2");
    h->AddLine(line);
    // The old text shows that the click replaces the field's content and does not add to it.
    h->Edit1().setText("before");
    ClickLine(1);
    QCOMPARE(h->Edit1().text(), expression);
  }

  void clickedLineGoesBackIntoTheField() {
    h->Settings().AnswerInTitle = true;
    h->Submit("7*6");
    // A declaration leaves a message line and no answer, so row 1 tests the way back for a line of
    // another kind than its neighbours.
    h->Submit("dim x");
    h->Submit("2+3");
    ClickLine(1);
    QCOMPARE(h->Edit1().text(), QString("dim x"));
    ClickLine(0);
    // The last calculation was 2+3, hence 5 although the line now selected is 7*6. The name stands
    // before the bracket here; straight after a calculation the caption is the bracket alone, as
    // clearLogTouchesNothingElse expects.
    QCOMPARE(h->Edit1().text(), QString("7*6"));
    // The caption shows the engine's last result, not the selected line's answer.
    QCOMPARE(h->Window().windowTitle(), QString("KeshCalc (5)"));
  }

  void autoFocusInput_data() {
    QTest::addColumn<bool>("autoFocus");
    QTest::newRow("on: focus to the field") << true;
    QTest::newRow("off: arrows walk the log") << false;
  }
  void autoFocusInput() {
    QFETCH(bool, autoFocus);
    h->Settings().AutoFocusInput = autoFocus;
    for (const char* e : {"1+1", "2+2", "3+3"}) h->Submit(e);
    ClickLine(0);
    // Exactly one of the two controls has the focus after the click, and the setting decides
    // which.
    QCOMPARE(h->Edit1().hasFocus(), autoFocus);
    QCOMPARE(h->ListBox1().hasFocus(), !autoFocus);
    // The arrows are tried with the setting off, where the focus stays in the log: Down goes from
    // row 0 to row 1, End to row 2, and the field follows each time.
    if (!autoFocus) {
      QTest::keyClick(&h->ListBox1(), Qt::Key_Down);
      QCOMPARE(h->Edit1().text(), QString("2+2"));
      QTest::keyClick(&h->ListBox1(), Qt::Key_End);
      QCOMPARE(h->Edit1().text(), QString("3+3"));
    }
  }

  // Tab from the field into a log with no selected line, then one key: the line it
  // moves to is selected and goes back into the field, as in a list box.
  void keysInTheLogSelect_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");
    QTest::newRow("Home: the first line") << int(Qt::Key_Home) << 0;
    QTest::newRow("Up on the first line: the first line") << int(Qt::Key_Up) << 0;
    // Though no line is selected, the keys count from the first one: Down lands on row 1, and Up
    // has nowhere to go and takes row 0.
    QTest::newRow("Down: the second line") << int(Qt::Key_Down) << 1;
    QTest::newRow("End: the last line") << int(Qt::Key_End) << 2;
  }
  void keysInTheLogSelect() {
    QFETCH(int, key);
    QFETCH(int, row);
    // AddLine() and not Submit(), which would leave the last line selected and spoil the starting
    // point.
    for (const char* line : {"1+1=2", "2+2=4", "3+3=6"}) h->AddLine(QString::fromLatin1(line));
    h->Edit1().setFocus();
    QTest::keyClick(&h->Window(), Qt::Key_Tab);
    QVERIFY(h->ListBox1().hasFocus());
    // Receiving the focus must not select a line by itself, or tabbing through the window would
    // overwrite what is typed in the field.
    QCOMPARE(h->ListBox1().SelectedRow(), -1);
    QTest::keyClick(&h->ListBox1(), Qt::Key(key));
    QCOMPARE(h->ListBox1().SelectedRow(), row);
    // The part before the first '=' is the expression: "2+2=4" gives "2+2".
    QCOMPARE(h->Edit1().text(), h->LogLines()[row].section('=', 0, 0));
  }

  void onlyALeftClickOnALineSelects() {
    h->Submit("1+1");
    h->Submit("2+2");
    // Stands for unfinished input: if either of the next two clicks took a line, this text would
    // be lost.
    h->Edit1().setText("typed");
    ClickLine(0, Qt::RightButton);
    QCOMPARE(h->ListBox1().SelectedRow(), 1);
    QCOMPARE(h->Edit1().text(), QString("typed"));
    // Two short rows leave the bottom of the viewport empty, so a point 3 pixels above its edge
    // belongs to no line.
    const QPoint below(5, h->ListBox1().viewport()->height() - 3);  // under the last line
    QTest::mouseClick(h->ListBox1().viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(h->ListBox1().SelectedRow(), 1);
    QCOMPARE(h->Edit1().text(), QString("typed"));
    // The selection does not change here, so taking the line cannot depend on a change of
    // selection alone.
    ClickLine(1);  // the line already selected is taken again
    QCOMPARE(h->Edit1().text(), QString("2+2"));
  }

  void editCommands_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("logFocused");
    QTest::addColumn<int>("selectedLine");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("copiedFromLog");
    const QStringList both{"1+1=2", "2+2=4"}, first{"1+1=2"};
    // The field holds 12345 with 23 selected; the clipboard holds "before"; CopiedFromLog starts at 1.
    QTest::newRow("cut in the field") << int(miN2) << false << 1 << "23" << "145" << both << false;
    QTest::newRow("copy in the field") << int(miN1) << false << 1 << "23" << "12345" << both << false;
    // Delete leaves both the clipboard and CopiedFromLog as they were; the true in the last column
    // is the starting value.
    QTest::newRow("delete in the field") << int(miN4) << false << 1 << "before" << "145" << both << true;
    // A log line is copied whole, answer included, while the field's 12345 and its selection stay
    // out of it.
    QTest::newRow("cut a log line") << int(miN2) << true << 1 << "2+2=4" << "12345" << first << true;
    QTest::newRow("copy a log line") << int(miN1) << true << 1 << "2+2=4" << "12345" << both << true;
    QTest::newRow("delete a log line") << int(miN4) << true << 1 << "before" << "12345" << first << true;
    // Nothing is copied and the clipboard keeps "before", yet the flag still drops to false: cut
    // and copy set it by whether a log line was taken.
    QTest::newRow("cut, log without selection") << int(miN2) << true << -1 << "before" << "12345" << both << false;
    QTest::newRow("copy, log without selection") << int(miN1) << true << -1 << "before" << "12345" << both << false;
    QTest::newRow("delete, log without selection") << int(miN4) << true << -1 << "before" << "12345" << both << true;
    // The log takes no text, so pasting with the focus there changes neither control.
    QTest::newRow("paste over the focused log") << int(miN3) << true << 1 << "before" << "12345" << both << true;
    // The selected 23 is replaced: 1, then "before", then 45.
    QTest::newRow("paste in the field") << int(miN3) << false << 1 << "before" << "1before45" << both << true;
  }
  void editCommands() {
    QFETCH(int, command);
    QFETCH(bool, logFocused);
    QFETCH(int, selectedLine);
    QFETCH(QString, clipboard);
    QFETCH(QString, field);
    QFETCH(QStringList, log);
    QFETCH(bool, copiedFromLog);
    FocusLog({"1+1=2", "2+2=4"}, selectedLine);
    // Filled after the log line is selected, so that the field holds 12345 whatever the selection
    // put there.
    h->Edit1().setText("12345");
    h->Edit1().setSelection(1, 2);
    // setFocus() without a reason keeps the selected 23; arriving by Tab would select the whole
    // field.
    if (!logFocused) h->Edit1().setFocus();
    QGuiApplication::clipboard()->setText("before");
    // Starting from true shows which commands clear the flag. That a log copy also sets it from
    // false is checked in shortcutsWinOverTheControlsOwnKeys.
    h->Settings().CopiedFromLog = true;
    h->Choose(TMenuItem(command));
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(h->Edit1().text(), field);
    QCOMPARE(h->LogLines(), log);
    QCOMPARE(h->Settings().CopiedFromLog, copiedFromLog);
    // The log is shorter in the rows that removed a line; the selection goes with the line and
    // does not pass to its neighbour.
    if (log.size() < 2) QCOMPARE(h->ListBox1().SelectedRow(), -1);
  }

  void shortcutsWinOverTheControlsOwnKeys() {
    QGuiApplication::clipboard()->setText("clip");
    h->Edit1().setFocus();
    h->Edit1().setText("abcdef");
    h->Edit1().setSelection(1, 2);
    // A line edit may take Shift+Delete as cut by itself. The untouched clipboard proves that the
    // menu's command ran instead: "bc" is gone and "clip" is still there.
    QTest::keyClick(&h->Edit1(), Qt::Key_Delete, Qt::ShiftModifier);  // Delete, not cut
    QCOMPARE(h->Edit1().text(), QString("adef"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("clip"));
    // The cursor stands after the "a" where "bc" was, so the paste gives "a" + "clip" + "def".
    QTest::keyClick(&h->Edit1(), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(h->Edit1().text(), QString("aclipdef"));
    h->Edit1().setSelection(0, 2);
    QTest::keyClick(&h->Edit1(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("ac"));
    QCOMPARE(h->Edit1().text(), QString("lipdef"));
    // Ctrl+A belongs to the menu, so the field does not select all.
    QTest::keyClick(&h->Edit1(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(!h->Edit1().hasSelectedText());

    FocusLog({"6*7=42"}, 0);
    // Cleared first, so that a true afterwards can come from this copy alone.
    h->Settings().CopiedFromLog = false;
    QTest::keyClick(&h->ListBox1(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("6*7=42"));
    QVERIFY(h->Settings().CopiedFromLog);
  }

  void clearLogTouchesNothingElse() {
    h->Settings().AnswerInTitle = true;
    h->Submit("2+3");
    h->Submit("4+4");
    QTest::keyClick(&h->Edit1(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(h->LogLines().isEmpty());
    // The field keeps the last expression and the caption keeps its answer, though the line that
    // showed both is gone.
    QCOMPARE(h->Edit1().text(), QString("4+4"));
    QCOMPARE(h->Window().windowTitle(), QString("(8)"));
    h->Submit("1+1");  // the log goes on from empty
    QCOMPARE(h->LogLines(), QStringList{"1+1=2"});
    QCOMPARE(h->ListBox1().SelectedRow(), 0);
  }

  void menuOpensOverEachControlWithItsAdjustments_data() {
    QTest::addColumn<QString>("over");
    QTest::addColumn<int>("userBase");
    QTest::addColumn<bool>("pasteEnabled");
    QTest::addColumn<QString>("userBaseCaption");
    // Base 0 stands for no base chosen, so the caption carries no number; the other rows show the
    // number in brackets.
    QTest::newRow("field") << "Edit1" << 0 << true << "&Дополнительная";
    // Paste is disabled over the log, which takes no text, and enabled over the field and the
    // window.
    QTest::newRow("log") << "ListBox1" << 3 << false << "&Дополнительная (3)";
    QTest::newRow("window") << "KCalc" << 36 << true << "&Дополнительная (36)";
  }
  void menuOpensOverEachControlWithItsAdjustments() {
    QFETCH(QString, over);
    QFETCH(int, userBase);
    QFETCH(bool, pasteEnabled);
    QFETCH(QString, userBaseCaption);
    // Written straight into the settings with no command run, so the caption has to be brought up
    // to date when the menu opens.
    h->Settings().UserBase = uint8_t(userBase);
    QWidget* target = over == "KCalc" ? &h->Window() : h->Window().findChild<QWidget*>(over);
    QVERIFY(target);
    // A scroll area gets its mouse and context menu events through its viewport, so for the log
    // the event must be sent there to travel the real path.
    QWidget* receiver = target == &h->ListBox1() ? h->ListBox1().viewport() : target;
    if (target != &h->Window()) target->setFocus();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), receiver->mapToGlobal(QPoint(3, 3)));
    QCoreApplication::sendEvent(receiver, &event);
    QMenu* menu = h->Window().PopupMenu1();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(h->Window().MenuItem(miN3).isEnabled(), pasteEnabled);
    QCOMPARE(h->Window().MenuItem(miUserBase).text(), userBaseCaption);
    menu->hide();
    // Closing the menu has to enable paste again: a disabled action ignores its shortcut too, and
    // the keys would stay dead in the field.
    QVERIFY(h->Window().MenuItem(miN3).isEnabled());
  }

  // A right-click that completes a double click (at the same point, soon after another)
  // opens the menu as any other: the double click the toolkit sends after the press lands
  // on the menu just opened there and closes nothing. Over the log, with the menu left
  // open by the first click or closed before the second.
  void menuStaysOpenAfterARightDoubleClick_data() {
    QTest::addColumn<bool>("closedBetween");
    QTest::newRow("double right-click") << false;
    QTest::newRow("again just after the menu closed") << true;
  }
  void menuStaysOpenAfterARightDoubleClick() {
    QFETCH(bool, closedBetween);
    QWindow* window = h->Window().windowHandle();
    QVERIFY(window);
    QWidget* viewport = h->ListBox1().viewport();
    const QPoint local = viewport->mapTo(&h->Window(), QPoint(5, 5));
    const QPointF global = window->mapToGlobal(QPointF(local));
    QMenu* menu = h->Window().PopupMenu1();
    // The clicks within a quarter of the double-click interval, later than any click before.
    const int soon = QGuiApplication::styleHints()->mouseDoubleClickInterval() / 4;
    int time = QTest::lastMouseTimestamp + 1000;
    const auto click = [&](int after) {
      time += after;
      qt_handleMouseEvent(window, local, global, Qt::RightButton, Qt::RightButton, QEvent::MouseButtonPress, {}, time);
      qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::RightButton, QEvent::MouseButtonRelease, {},
                          time + 1);
      QCoreApplication::processEvents();
    };
    click(0);
    QVERIFY(menu->isVisible());
    if (closedBetween) {
      menu->hide();
      QCoreApplication::processEvents();
    }
    click(soon);
    QTest::lastMouseTimestamp = time + 1000;  // later clicks of other tests are no double clicks
    QCoreApplication::processEvents();
    QVERIFY(menu->isVisible());
    QVERIFY(QApplication::activePopupWidget() == menu);
    menu->hide();
  }

  void menuHoldsItsItemsInOrder() {
    QStringList top;
    for (QAction* a : h->Window().PopupMenu1()->actions()) top << a->objectName();
    QCOMPARE(top, QStringList({"N2", "N1", "CopyAnswer1", "N3", "N4", "N5", "N17", "Recalc1", "RecalcLog1", "UndoRecalc1", "Find1", "N7",
                               "N27", "N11", "N14", "N15", "N16", "Sep8", "Quit1"}));
    QStringList settings;
    for (QAction* a : h->Window().MenuItem(miN11).menu()->actions()) settings << a->objectName();
    QCOMPARE(settings, QStringList({"N20", "N23", "N36", "N39", "N8", "N19", "N18", "N31", "N42", "N12", "N13", "KeepSession1", "Language1", "N6",
                                    "C1", "N40"}));
    QCOMPARE(h->Window().MenuItem(miN17).statusTip(), QString("Очищает все содержимое лога. Не может быть отменен"));
  }

  // The log's rows are laid out by arithmetic: in a log that started empty each row is as
  // high as the list's item delegate makes a line, and the rows follow one another.
  void rowsAreAsHighAsTheDelegateMakesThem() {
    TLogView& view = h->ListBox1();
    for (const char* e : {"1+1", "2+2", "3+3"}) h->Submit(e);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    // initFrom() fills in the font metrics but not the item's font, and the delegate measures with
    // the font.
    option.font = view.font();
    const int height = view.itemDelegate()->sizeHint(option, view.model()->index(0, 0)).height();
    for (int row = 0; row < 3; ++row) {
      const QRect r = view.visualRect(view.model()->index(row, 0));
      QCOMPARE(r.height(), height);
      // Row 0 starts at 0 and row 2 at twice the height: no gap, no overlap, no margin on top.
      // This holds while the log is not scrolled, and three rows fit without scrolling.
      QCOMPARE(r.top(), row * height);
      // The way back from a point to a row must agree with the way from a row to its place, or
      // clicks would take the wrong line.
      QCOMPARE(view.indexAt(r.center()).row(), row);
    }
  }

  void longLinesScrollSidewaysAndShowThemselvesWhole() {
    h->Window().resize(300, 200);
    // 120 times "1+" and a final 1 make 121 ones, a line of 245 characters, far wider than a
    // window of 300 pixels.
    const QString longLine = QString("1+").repeated(120) + "1=121";
    h->AddLine(longLine);
    h->AddLine("2+3=5");  // the last line is short: the view stays as wide as the long one
    TLogView& log = h->ListBox1();
    QScrollBar* bar = log.horizontalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    // The scroll range plus the visible width is the full width that can be reached; if it were
    // less than the text, the end of the line would stay out of sight.
    QVERIFY(bar->maximum() + log.viewport()->width() >= log.fontMetrics().horizontalAdvance(longLine));

    // Hovering the long line shows it whole; a line in sight has no tooltip.
    const auto hover = [&](int row) {
      const QPoint at = log.visualRect(log.model()->index(row, 0)).center();
      QHelpEvent tip(QEvent::ToolTip, at, log.viewport()->mapToGlobal(at));
      QCoreApplication::sendEvent(log.viewport(), &tip);
    };
    hover(0);
    QTRY_VERIFY(QToolTip::isVisible());
    // The tooltip may break the line to fit the screen, so line breaks are removed before the
    // comparison.
    QCOMPARE(QToolTip::text().remove('\n'), longLine);
    hover(1);
    QTRY_VERIFY(!QToolTip::isVisible());

    // Scrolled to its end, the long line is in sight, and its start is not.
    bar->setValue(bar->maximum());
    const QRect place = log.visualRect(log.model()->index(0, 0));
    QVERIFY(place.left() < 0);
    // The text's right end, counted from the shifted left edge, must not pass the right edge of
    // the viewport.
    QVERIFY(place.left() + log.fontMetrics().horizontalAdvance(longLine) <= log.viewport()->width());
  }

  void layoutFollowsTheOuterSize_data() {
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QRect>("edit");
    QTest::addColumn<QRect>("log");
    // Both controls are 17 narrower than the window: 387 gives 370. The log begins 5 below the
    // field, at 8 + 21 + 5 = 34, and is 74 lower than the window: 268 gives 194.
    QTest::newRow("design size") << QSize(387, 268) << QRect(5, 8, 370, 21) << QRect(5, 34, 370, 194);
    QTest::newRow("500 by 400") << QSize(500, 400) << QRect(5, 8, 483, 21) << QRect(5, 34, 483, 326);
    // 60 - 74 would be negative, so the log's height stops at 0.
    QTest::newRow("too small for the log") << QSize(120, 60) << QRect(5, 8, 103, 21) << QRect(5, 34, 103, 0);
  }
  void layoutFollowsTheOuterSize() {
    QFETCH(QSize, outer);
    QFETCH(QRect, edit);
    QFETCH(QRect, log);
    TKCalc& w = h->Window();
    // resize() sets the size without the window frame, while the layout rule is stated for the
    // outer size, so the frame's share is taken off first.
    w.resize(outer - (w.frameGeometry().size() - w.size()));
    QCOMPARE(w.frameGeometry().size(), outer);
    QCOMPARE(h->Edit1().geometry(), edit);
    QCOMPARE(h->ListBox1().geometry(), log);
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestLog)
#include "tst_log.moc"
