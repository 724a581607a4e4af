// SPDX-License-Identifier: GPL-3.0-or-later
// The option and appearance commands: each toggle flips its flag and check mark, the
// caption follows "Ответ в заголовке", fonts and colours reach the controls and the
// record (a cancelled dialog changes nothing), the colour dialog opens on the colour
// being changed, and help and About are shown without blocking.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QMenu>
#include <QPushButton>

#include "tests/gui/modal_driver.h"
#include "tests/files/settings_fixtures.h"
#include "tests/gui/window_harness.h"

namespace kc {

using TFlag = bool TCalcSettings::*;

// Drives the option and appearance commands of a calculator window and compares the settings
// record, the controls and the recorded dialog calls with what each command should leave. Most
// tests queue answers in the fake dialogs, choose a menu item, then read the results back. The
// answers must be queued first, because a dialog asked with none queued counts as cancelled. The
// two real font dialog tests use TQtDialogs instead, with a modal driver that answers while the
// call blocks.
class TestOptions : public QObject {
  Q_OBJECT
  std::unique_ptr<TWindowHarness> h;

  // A file that cannot be opened reads as empty, so a before and after comparison also works when
  // no settings file exists yet.
  QByteArray SettingsFile() {
    QFile f(h->Path("KeshCalc.Bin"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The whole record as bytes, so that one comparison covers every field the image holds. The size
  // is passed explicitly because the image may contain zero bytes, and the bytes are copied, so
  // the result outlives the local image.
  static QByteArray Image(const TCalcSettings& s) {
    const TSettingsImage img = SettingsToImage(s);
    return QByteArray(reinterpret_cast<const char*>(img.data()), qsizetype(img.size()));
  }
  // Looks among the window's descendants by object name and dereferences the result unchecked, so
  // the name must exist. The window itself is not found this way, and callers that mean it must
  // handle it apart.
  QWidget& Control(const QString& name) { return *h->Window().findChild<QWidget*>(name); }
  // Goes through all calls and keeps the last match, so font calls in between do not matter. The
  // result is empty when no colour dialog was asked for.
  QString LastColourOffered() {
    QString offered;
    for (const TFakeDialogs::TCall& c : h->Dialogs().Calls)
      if (c.Kind == "colour") offered = c.Text;
    return offered;
  }

 private slots:
  // Runs before each data row, not just each test, so no row sees settings or dialog calls left by
  // another.
  void init() {
    h = std::make_unique<TWindowHarness>();
    h->Open();
  }
  void cleanup() { h.reset(); }

  void toggleFlipsItsFlagAndMark_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<size_t>("flag");  // index into the flags below
    QTest::newRow("N18 select the expression") << int(miN18) << size_t(0);
    QTest::newRow("N31 chain calculations") << int(miN31) << size_t(1);
    QTest::newRow("N42 answer in the caption") << int(miN42) << size_t(2);
    QTest::newRow("N12 focus the field") << int(miN12) << size_t(3);
    QTest::newRow("N13 save the settings at close") << int(miN13) << size_t(4);
  }
  void toggleFlipsItsFlagAndMark() {
    // The order must match the indices in the data rows: index 3, for example, is the N12 row and
    // picks AutoFocusInput.
    static constexpr TFlag kFlags[] = {&TCalcSettings::AutoSelectExpr, &TCalcSettings::ChainCalc,
                                       &TCalcSettings::AnswerInTitle, &TCalcSettings::AutoFocusInput,
                                       &TCalcSettings::AutoSaveSettings};
    QFETCH(int, item);
    QFETCH(size_t, flag);
    const TFlag f = kFlags[flag];
    // The starting value is read rather than assumed, so the test holds whatever the default of a
    // flag is.
    const bool initial = h->Settings().*f;
    const QByteArray file = SettingsFile();
    TCalcSettings expected = h->Settings();
    // Two passes: a flag that starts false must become true, then false again, which leaves the
    // record as it began.
    for (bool on : {!initial, initial}) {
      h->Choose(TMenuItem(item));
      expected.*f = on;
      QCOMPARE(h->Settings().*f, on);
      QCOMPARE(h->Window().MenuItem(TMenuItem(item)).isChecked(), on);
      QCOMPARE(Image(h->Settings()), Image(expected));  // no other field moves
    }
    QCOMPARE(SettingsFile(), file);  // nothing is written
  }

  void answerInCaptionOffResetsAtOnceOnWaitsForTheNextAnswer() {
    TKCalc& w = h->Window();
    // Relies on the option being off in a fresh window; this first choice turns it on.
    h->Choose(miN42);
    h->Submit("2+3");
    QCOMPARE(w.windowTitle(), QString("(5)"));
    h->Choose(miN42);  // off: the caption is reset at once
    QCOMPARE(w.windowTitle(), QString("KeshCalc"));
    h->Submit("1/0");
    QCOMPARE(w.windowTitle(), QString("KeshCalc"));
    h->Choose(miN42);  // on: nothing until the next answer
    QCOMPARE(w.windowTitle(), QString("KeshCalc"));
    h->Submit("6*7");
    QCOMPARE(w.windowTitle(), QString("(42)"));
  }

  void fontCommandReachesControlAndRecord_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("inputFont");
    QTest::newRow("N21 input field") << int(miN21) << "Edit1" << true;
    QTest::newRow("N22 log") << int(miN22) << "ListBox1" << false;
  }
  void fontCommandReachesControlAndRecord() {
    QFETCH(int, item);
    QFETCH(QString, control);
    QFETCH(bool, inputFont);
    QFont font("DejaVu Sans");
    font.setPixelSize(24);
    font.setUnderline(true);
    font.setStrikeOut(true);
    h->Dialogs().FontAnswers = {TFontChoice{font, QColor(255, 0, 0)}};
    // Must be read before the command, which replaces the control's font.
    const QString before = Control(control).font().family();
    h->Choose(TMenuItem(item));
    QCOMPARE(h->Dialogs().Calls.last().Caption, before);  // the dialog got the control's font
    QWidget& w = Control(control);
    QCOMPARE(w.font().family(), QString("DejaVu Sans"));
    QCOMPARE(w.font().pixelSize(), 24);
    QVERIFY(w.font().underline() && w.font().strikeOut() && !w.font().bold());
    QCOMPARE(w.palette().color(QPalette::Text), QColor(255, 0, 0));
    const TFontSettings& rec = inputFont ? h->Settings().InputFont : h->Settings().LogFont;
    QCOMPARE(QByteArray(rec.NameView().data(), qsizetype(rec.NameView().size())), QByteArray("DejaVu Sans"));
    // The record keeps the pixel height negated, so 24 pixels become -24.
    QCOMPARE(rec.Height, -24);
    // The same height in points at 96 dots per inch: 24 * 72 / 96 = 18.
    QCOMPARE(rec.Size, 18);
    // Red is in the lowest byte of a colour code, so QColor(255, 0, 0) is 0x0000FF and not
    // 0xFF0000.
    QCOMPARE(rec.Color, TColorCode(0x0000FF));
    QCOMPARE(int(rec.Style), fsUnderline | fsStrikeOut);
    // The log's top edge follows the field's height at once.
    QCOMPARE(h->ListBox1().y(), h->Edit1().y() + h->Edit1().height() + 5);
    if (inputFont) QVERIFY(h->Edit1().height() > 30);
  }

  // The dialog hands back the very colour the field is drawn in, so the record must keep the
  // symbolic kClWindowText and not the RGB value it stands for at the moment. The bold check
  // proves that the answer was taken and the command did not simply do nothing.
  void fontKeepsASystemColourLeftAsItWas() {
    QFont font = h->Edit1().font();
    font.setBold(true);
    h->Dialogs().FontAnswers = {TFontChoice{font, h->Edit1().palette().color(QPalette::Text)}};
    h->Choose(miN21);
    QCOMPARE(h->Settings().InputFont.Color, kClWindowText);
    QVERIFY(h->Edit1().font().bold());
  }

  // The name has 26 letters and 10 digits, 36 characters, so the cut drops "6789" and leaves a
  // name ending in "5".
  void longFaceNameIsCutTo32Characters() {
    const QString name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QFont font(name);
    font.setPixelSize(12);
    h->Dialogs().FontAnswers = {TFontChoice{font, QColor(0, 0, 0)}};
    h->Choose(miN22);
    QCOMPARE(h->Settings().LogFont.NameLen, 32);
    QCOMPARE(h->ListBox1().font().family(), name.left(32));  // the control shows what the record holds
  }

  void cancelledFontOrColourChangesNothing_data() {
    QTest::addColumn<int>("item");
    QTest::newRow("N21 input font") << int(miN21);
    QTest::newRow("N22 log font") << int(miN22);
    QTest::newRow("N24 input colour") << int(miN24);
    QTest::newRow("N26 window colour") << int(miN26);
    QTest::newRow("N25 log colour") << int(miN25);
  }
  void cancelledFontOrColourChangesNothing() {
    QFETCH(int, item);
    const QByteArray record = Image(h->Settings());
    const QFont editFont = h->Edit1().font(), logFont = h->ListBox1().font();
    const QPalette editPal = h->Edit1().palette(), logPal = h->ListBox1().palette(), winPal = h->Window().palette();
    const QRect logPlace = h->ListBox1().geometry();
    h->Choose(TMenuItem(item));  // no answer queued: cancelled
    // Exactly one dialog was asked for, so the unchanged state below comes from the cancel and not
    // from a command that never ran.
    QCOMPARE(h->Dialogs().Calls.size(), 1);
    QCOMPARE(Image(h->Settings()), record);
    QCOMPARE(h->Edit1().font(), editFont);
    QCOMPARE(h->ListBox1().font(), logFont);
    QVERIFY(h->Edit1().palette() == editPal && h->ListBox1().palette() == logPal && h->Window().palette() == winPal);
    // The log's place depends on the height of the field, so a font applied by mistake could show
    // here too.
    QCOMPARE(h->ListBox1().geometry(), logPlace);
  }

  // The three colours lie side by side in the image, four bytes each: 110 to 113, 114 to 117 and
  // 118 to 121.
  void colourCommandSetsRecordAndBackground_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("control");  // "" for the window itself
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("offset");  // of the colour in the settings file
    QTest::newRow("N24 input field") << int(miN24) << "Edit1" << int(QPalette::Base) << 110;
    QTest::newRow("N26 main window") << int(miN26) << "" << int(QPalette::Window) << 114;
    QTest::newRow("N25 log") << int(miN25) << "ListBox1" << int(QPalette::Base) << 118;
  }
  void colourCommandSetsRecordAndBackground() {
    QFETCH(int, item);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(int, offset);
    // Three different channel values, so that red and blue swapped would be noticed.
    h->Dialogs().ColorAnswers = {QColor(0x12, 0x34, 0x56)};
    QWidget& shown = control.isEmpty() ? static_cast<QWidget&>(h->Window()) : Control(control);
    const QColor before = shown.palette().color(QPalette::ColorRole(role));
    h->Choose(TMenuItem(item));
    QCOMPARE(LastColourOffered(), before.name());  // the colour it had, the palette's at first
    QWidget& w = control.isEmpty() ? static_cast<QWidget&>(h->Window()) : Control(control);
    QCOMPARE(w.palette().color(QPalette::ColorRole(role)), QColor(0x12, 0x34, 0x56));
    const QByteArray record = Image(h->Settings());
    // The code is 0x00563412, stored lowest byte first as 12 34 56 00. The length 4 is given
    // because the literal ends in a zero byte that belongs to the value.
    QCOMPARE(record.mid(offset, 4), QByteArray("\x12\x34\x56\x00", 4));  // 0x00BBGGRR
  }

  void colourDialogOpensOnTheColourBeingChanged() {
    // Used up in order, one for each command below: red for the field, a cancel for the log, blue
    // for the window, green for the field again.
    h->Dialogs().ColorAnswers = {QColor(255, 0, 0), std::nullopt, QColor(0, 0, 255), QColor(0, 255, 0)};
    h->Choose(miN24);  // red chosen for the field
    h->Choose(miN25);  // the log's own colour offered, cancelled
    // Reading the log's colour after the command is valid only because that dialog was cancelled.
    QCOMPARE(LastColourOffered(), h->ListBox1().palette().color(QPalette::Base).name());
    h->Choose(miN26);  // the window's own colour offered, blue chosen
    // The window is already blue here, so its earlier colour is taken from the application
    // palette, whose Button role it is drawn in.
    QCOMPARE(LastColourOffered(), QApplication::palette().color(QPalette::Button).name());
    h->Choose(miN24);  // the field's red, not the blue last chosen
    QCOMPARE(LastColourOffered(), QString("#ff0000"));
  }

  void helpAndAboutAreShownWithoutBlocking_data() {
    QTest::addColumn<int>("item");
    QTest::newRow("N15 help") << int(miN15);
    QTest::newRow("N16 About") << int(miN16);
  }
  void helpAndAboutAreShownWithoutBlocking() {
    QFETCH(int, item);
    QWidget help, about;
    h->Window().SetHelpWindow(&help);
    // Both windows are set in both rows, so that a command showing the wrong one is caught.
    h->Window().SetAboutWindow(&about);
    QWidget& shown = item == miN15 ? help : about;
    h->Choose(TMenuItem(item));
    QVERIFY(shown.isVisible());
    QVERIFY(!(item == miN15 ? about : help).isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    h->Choose(TMenuItem(item));  // already shown: stays shown, brought forward
    QVERIFY(shown.isVisible());
  }

  void realFontDialogGivesFontAndColour_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("cancel") << false;
  }
  void realFontDialogGivesFontAndColour() {
    QFETCH(bool, accept);
    TQtDialogs real;
    QString offeredColour, offeredFamily;
    // Must exist before ChooseFont is called, since that call returns only once the dialog is
    // closed; the lambda runs in the meantime.
    TModalDriver<QDialog> driver([&](QDialog& dialog) {
      auto* fonts = dialog.findChild<QFontDialog*>("FontDialog1");
      auto* colours = dialog.findChild<QComboBox*>("FontColor");
      auto* buttons = dialog.findChild<QDialogButtonBox*>("FontDialogButtons");
      if (!fonts || !colours || !buttons) return;  // left open: the driver rejects it
      offeredFamily = fonts->currentFont().family();
      offeredColour = colours->currentText();
      QFont font("DejaVu Serif");
      font.setPointSize(14);
      font.setUnderline(true);
      fonts->setCurrentFont(font);
      // "Красный" is red, checked at the end as QColor(255, 0, 0).
      colours->setCurrentIndex(colours->findText("Красный"));
      buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    QFont initial("DejaVu Sans");
    initial.setPixelSize(11);
    const std::optional<TFontChoice> chosen = real.ChooseFont(nullptr, {initial, QColor(0x12, 0x34, 0x56)});
    // Checked first, because the offered values mean nothing if the lambda never ran to its click.
    QVERIFY2(driver.Answered() && !driver.TimedOut(), "the font dialog did not appear, or did not close after its answer");
    QCOMPARE(offeredFamily, QString("DejaVu Sans"));
    QCOMPARE(offeredColour, QString("Текущий"));  // a colour of its own is offered as it is
    QCOMPARE(chosen.has_value(), accept);
    // After a cancel the optional is empty and must not be dereferenced.
    if (!accept) return;
    QCOMPARE(chosen->Font.family(), QString("DejaVu Serif"));
    QVERIFY(chosen->Font.underline());
    QCOMPARE(chosen->Color, QColor(255, 0, 0));
  }

  // A font named by an alias ("Sans Serif", the default of some desktop settings) or by a
  // family not installed opens on the family really drawn, in the style really drawn, and
  // OK without a change gives back the font as it was.
  void realFontDialogOpensOnTheFontDrawn_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::newRow("an installed family") << "DejaVu Serif" << false;
    QTest::newRow("an alias") << "Sans Serif" << false;
    QTest::newRow("an alias, bold") << "Monospace" << true;
    QTest::newRow("a family not installed") << "MS Sans Serif" << false;
  }
  void realFontDialogOpensOnTheFontDrawn() {
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFont initial(family);
    initial.setPointSize(13);
    initial.setBold(bold);
    // QFontInfo tells which font the system really uses for the request, so the expected family
    // need not be fixed for each machine.
    const QFontInfo drawn(initial);
    TQtDialogs real;
    QFont offered;
    TModalDriver<QDialog> driver([&](QDialog& dialog) {
      auto* fonts = dialog.findChild<QFontDialog*>("FontDialog1");
      auto* buttons = dialog.findChild<QDialogButtonBox*>("FontDialogButtons");
      if (!fonts || !buttons) return;
      offered = fonts->currentFont();
      buttons->button(QDialogButtonBox::Ok)->click();
    });
    const std::optional<TFontChoice> chosen = real.ChooseFont(nullptr, {initial, QColor(0, 0, 0)});
    QVERIFY(driver.Answered() && !driver.TimedOut());
    // The dialog shows the resolved family, while the result below must equal the requested font:
    // "Sans Serif" opens as the family drawn for it, yet comes back as "Sans Serif".
    QCOMPARE(offered.family(), drawn.family());
    QCOMPARE(offered.bold(), bold);
    QCOMPARE(offered.pointSize(), 13);
    QVERIFY(chosen.has_value());
    QCOMPARE(chosen->Font, initial);
  }

  void f1OpensHelp() {
    QWidget help;
    h->Window().SetHelpWindow(&help);
    // The key goes to the input field, where the user normally types, so this also proves that the
    // field does not keep F1 to itself.
    QTest::keyClick(&h->Edit1(), Qt::Key_F1);
    QVERIFY(help.isVisible());
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestOptions)
#include "tst_options.moc"
