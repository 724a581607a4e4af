// SPDX-License-Identifier: GPL-3.0-or-later
// The windows in the desktop's palette, light and dark (the Fusion style with the palette
// a theme tool gives): the text of every label, button, group box title, field, list line
// and text box of every window reads at a contrast of at least 4.5 against the pixels
// around it, read from a grab of the window; a background chosen in "Цвет" keeps readable
// text; the main window follows a palette changed while it runs. With KC_SHOTS_DIR set,
// every grab is saved there as a PNG named by its case.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTableView>

#include "windows/about.h"
#include "windows/bit_view.h"
#include "widgets/colours.h"
#include "widgets/program_language.h"
#include "mainwindow/find_bar.h"
#include "windows/help.h"
#include "tests/gui/panels_harness.h"

namespace kc {

namespace {

// A dark palette as desktop theme tools give one.
QPalette DarkPalette() {
  QPalette p;
  const auto set = [&p](QPalette::ColorRole role, QRgb rgb, QRgb disabled = 0) {
    p.setColor(role, QColor(rgb));
    if (disabled) p.setColor(QPalette::Disabled, role, QColor(disabled));
  };
  set(QPalette::Window, 0x353535);
  set(QPalette::WindowText, 0xf0f0f0, 0x808080);
  set(QPalette::Base, 0x2a2a2a);
  set(QPalette::AlternateBase, 0x424242);
  set(QPalette::Text, 0xf0f0f0, 0x808080);
  set(QPalette::Button, 0x353535);
  set(QPalette::ButtonText, 0xf0f0f0, 0x808080);
  set(QPalette::BrightText, 0xff5555);
  set(QPalette::Light, 0x505050);
  set(QPalette::Midlight, 0x404040);
  set(QPalette::Mid, 0x2a2a2a);
  set(QPalette::Dark, 0x202020);
  set(QPalette::Shadow, 0x141414);
  set(QPalette::Highlight, 0x2f65ca);
  set(QPalette::HighlightedText, 0xffffff);
  set(QPalette::Link, 0x6cb4ff);
  set(QPalette::LinkVisited, 0xb48cff);
  set(QPalette::ToolTipBase, 0x353535);
  set(QPalette::ToolTipText, 0xf0f0f0);
  set(QPalette::PlaceholderText, 0xa0a0a0);
  return p;
}

QPalette PaletteNamed(const QString& name) {
  return name == "dark" ? DarkPalette() : QApplication::style()->standardPalette();  // Fusion's
}

// What a region of a grab shows: its most common colour is the background, and the
// colour farthest from it in contrast the text's (the full colour of a glyph, whose
// smoothed edges lie between the two; a "." may have one such pixel).
struct TReading {
  QColor Background;
  QColor Text;
  double Contrast = 1;
};

TReading Read(const QImage& image, const QRect& area) {
  QHash<QRgb, int> counts;
  // The area is in the window's coordinates, the image in device pixels.
  const qreal ratio = image.devicePixelRatio();
  const QRect r = QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toAlignedRect().intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ++counts[image.pixel(x, y) | 0xFF000000u];
  TReading reading;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) std::tie(most, reading.Background) = std::tuple(it.value(), QColor(it.key()));
  reading.Text = reading.Background;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    const double c = ContrastRatio(QColor(it.key()), reading.Background);
    if (c > reading.Contrast) std::tie(reading.Contrast, reading.Text) = std::tuple(c, QColor(it.key()));
  }
  return reading;
}

// Where a control draws its text, in its window's coordinates; empty for a control
// without text.
QRect TextArea(QWidget& w) {
  QWidget* window = w.window();
  const auto inWindow = [&](QWidget& from, const QRect& r) { return QRect(from.mapTo(window, r.topLeft()), r.size()); };
  if (auto* label = qobject_cast<QLabel*>(&w)) return label->text().isEmpty() ? QRect() : inWindow(w, label->contentsRect());
  if (auto* button = qobject_cast<QAbstractButton*>(&w))
    return button->text().isEmpty() ? QRect() : inWindow(w, w.rect().adjusted(3, 3, -3, -3));
  if (auto* field = qobject_cast<QLineEdit*>(&w)) {  // not selected
    field->deselect();
    return field->text().isEmpty() ? QRect() : inWindow(w, w.rect().adjusted(3, 3, -3, -3));
  }
  if (auto* box = qobject_cast<QGroupBox*>(&w)) {
    if (box->title().isEmpty()) return {};
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    return inWindow(w, box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box));
  }
  if (auto* view = qobject_cast<QListView*>(&w)) {  // its first line, not selected
    if (!view->model() || view->model()->rowCount() == 0) return {};
    view->clearSelection();
    view->setCurrentIndex({});
    const QRect line = view->visualRect(view->model()->index(0, 0)).intersected(view->viewport()->rect());
    return inWindow(*view->viewport(), line);
  }
  if (auto* table = qobject_cast<QTableView*>(&w)) {  // its first row, not selected
    if (!table->model() || table->model()->rowCount() == 0) return {};
    table->clearSelection();
    table->setCurrentIndex({});
    const QAbstractItemModel& m = *table->model();
    const QRect row = table->visualRect(m.index(0, 0)).united(table->visualRect(m.index(0, m.columnCount() - 1)));
    return inWindow(*table->viewport(), row.intersected(table->viewport()->rect()));
  }
  if (auto* memo = qobject_cast<QPlainTextEdit*>(&w)) {  // its first lines
    const QRect top(0, 0, memo->viewport()->width(), 3 * memo->fontMetrics().height());
    return memo->toPlainText().isEmpty() ? QRect() : inWindow(*memo->viewport(), top);
  }
  return {};
}

}  // namespace

class TestPalette : public QObject {
  Q_OBJECT
  std::unique_ptr<TPanelsHarness> h;
  TBitViewF* bitView = nullptr;  // the harness's
  std::unique_ptr<THelpF> help;
  std::unique_ptr<TAboutF> about;

  // Saves the grab when screenshots are asked for.
  static void Keep(const QImage& image, const QString& name) {
    const QString dir = qEnvironmentVariable("KC_SHOTS_DIR");
    if (!dir.isEmpty() && QDir().mkpath(dir)) image.save(QDir(dir).filePath(name + ".png"));
  }

  // Checks every text of window; at least one must be there.
  static void CheckWindow(QWidget& window, const QString& name) {
    QTRY_VERIFY(window.isVisible());
    const QImage image = window.grab().toImage();
    Keep(image, name);
    int texts = 0;
    for (QWidget* w : window.findChildren<QWidget*>()) {
      if (!w->isVisibleTo(&window)) continue;
      const QRect area = TextArea(*w);
      if (area.isEmpty()) continue;
      const QImage shown = window.grab().toImage();  // the list may have lost its selection
      const TReading r = Read(shown, area);
      ++texts;
      QVERIFY2(r.Contrast >= kReadableContrast,
               qPrintable(QStringLiteral("%1: %2 %3 has text %4 on %5, contrast %6")
                              .arg(name, w->metaObject()->className(), w->objectName(), r.Text.name(),
                                   r.Background.name())
                              .arg(r.Contrast, 0, 'f', 2)));
    }
    QVERIFY2(texts > 0, qPrintable(name + ": no text was read"));
  }

 private slots:
  // KC_SHOTS_LANGUAGE (a language code such as "en") takes the screenshots in that language.
  void initTestCase() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));  // owned by the application
    const QByteArray language = qgetenv("KC_SHOTS_LANGUAGE");
    if (!language.isEmpty())
      if (const std::optional<TLanguage> lang = FindLanguage(language.toStdString())) SetProgramLanguage(*lang);
  }
  void init() {}
  void cleanup() {
    about.reset();
    help.reset();
    bitView = nullptr;
    h.reset();
    QApplication::setPalette(PaletteNamed("light"));
  }

  void everyWindowsTextReads_data() {
    QTest::addColumn<QString>("palette");
    QTest::newRow("light") << "light";
    QTest::newRow("dark") << "dark";
  }
  void everyWindowsTextReads() {
    QFETCH(QString, palette);
    QApplication::setPalette(PaletteNamed(palette));
    h = std::make_unique<TPanelsHarness>();
    h->WriteSettings([](TCalcSettings& s) { s.ShowVarPanel = s.ShowButtonPanel = true; });
    QFile file(h->Path("Help.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // With two sections, for the contents list beside the text.
    file.write("KeshCalc 2.0\r\n\r\n1. Numbers\r\n----------\r\nHelp text, the lines of the help file.\r\n\r\n"
               "2. Variables\r\n------------\r\nMore of it.\r\n");
    file.close();
    TKCalc& main = h->OpenAll();
    bitView = &h->BitViewF();
    help = std::make_unique<THelpF>(main, h->Dialogs(), QStringList{h->Path("Help.txt")});
    about = std::make_unique<TAboutF>();
    h->Submit("dim x");
    h->Submit("x=6*7");
    h->Submit("x/4");
    h->Submit("x*3");  // an integer, shown bit by bit
    main.FindBar()->show();  // and its note that no line holds the text
    main.FindBar()->SetNotFound(true);
    main.FormResize();
    bitView->show();
    help->show();
    about->show();

    const QList<std::pair<QWidget*, QString>> windows = {
        {&main, "main"}, {&h->VarF(), "variables"}, {&h->ButtF(), "buttons"}, {bitView, "bits"},
        {help.get(), "help"}, {about.get(), "about"}};
    for (const auto& [window, name] : windows) {
      CheckWindow(*window, palette + "-" + name);
      if (QTest::currentTestFailed()) return;
    }
    // The bit view with its float inspector shown.
    bitView->Inspect1()->click();
    CheckWindow(*bitView, palette + "-bits-inspector");
    if (QTest::currentTestFailed()) return;
    bitView->Inspect1()->click();
    // The bit view from the keyboard: its current cell framed.
    QVERIFY(TPanelsHarness::Activate(*bitView));
    bitView->Grid1()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bitView->Grid1(), Qt::Key_End);
    QTest::keyClick(bitView->Grid1(), Qt::Key_Left);
    Keep(bitView->grab().toImage(), palette + "-bits-keyboard");
    h->Choose(miN41);  // the base dialog (the main window is disabled behind it)
    CheckWindow(h->InputForm(), palette + "-base-dialog");
    h->InputForm().close();

    // The menu with its mnemonics and radio marks, for the screenshots.
    for (const TMenuItem item : {miCount, miN11, miN36, miN39, miN8, miWord1, miLanguage1}) {
      QMenu* menu = item == miCount ? main.PopupMenu1() : main.MenuItem(item).menu();
      menu->popup(QPoint(0, 0));
      QTRY_VERIFY(menu->isVisible());
      Keep(menu->grab().toImage(), palette + "-menu-" + (item == miCount ? "PopupMenu1" : menu->objectName()));
      menu->hide();
    }
  }

  void chosenBackgroundKeepsReadableText_data() {
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QRgb>("logColor");
    QTest::addColumn<QRgb>("inputColor");
    QTest::newRow("dark desktop, light backgrounds") << "dark" << QRgb(0xffffe0) << QRgb(0xe0f0ff);
    QTest::newRow("light desktop, dark backgrounds") << "light" << QRgb(0x000060) << QRgb(0x402000);
    QTest::newRow("dark desktop, dark backgrounds") << "dark" << QRgb(0x003000) << QRgb(0x300000);
  }
  void chosenBackgroundKeepsReadableText() {
    QFETCH(QString, palette);
    QFETCH(QRgb, logColor);
    QFETCH(QRgb, inputColor);
    QApplication::setPalette(PaletteNamed(palette));
    h = std::make_unique<TPanelsHarness>();
    h->WriteSettings([&](TCalcSettings& s) {
      s.LogColor = CodeOfColor(QColor(logColor));
      s.InputColor = CodeOfColor(QColor(inputColor));
    });
    TKCalc& main = h->Open();
    h->Submit("2+3");
    const QImage image = main.grab().toImage();
    Keep(image, palette + "-chosen-" + QColor(logColor).name().mid(1));
    for (QWidget* control : {static_cast<QWidget*>(&h->ListBox1()), static_cast<QWidget*>(&h->Edit1())}) {
      const TReading r = Read(main.grab().toImage(), TextArea(*control));
      QCOMPARE(r.Background.rgb(), (control == &h->Edit1() ? QColor(inputColor) : QColor(logColor)).rgb());
      QVERIFY2(r.Contrast >= kReadableContrast, qPrintable(QStringLiteral("%1 on %2").arg(r.Text.name(), r.Background.name())));
    }
  }

  // The lines a recalculation changed: their text reads on the tint that marks them, and
  // the bar before them stands out from it (a mark, 3:1), in either palette and on a
  // background of the user's.
  void recalculatedLinesReadAndShowTheirMark_data() {
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QRgb>("logColor");  // 0: the palette's
    QTest::newRow("light") << "light" << QRgb(0);
    QTest::newRow("dark") << "dark" << QRgb(0);
    QTest::newRow("dark, a dark log") << "dark" << QRgb(0x000060);
  }
  void recalculatedLinesReadAndShowTheirMark() {
    QFETCH(QString, palette);
    QFETCH(QRgb, logColor);
    QApplication::setPalette(PaletteNamed(palette));
    h = std::make_unique<TPanelsHarness>();
    if (logColor) h->WriteSettings([&](TCalcSettings& s) { s.LogColor = CodeOfColor(QColor(logColor)); });
    TKCalc& main = h->Open();
    for (const char* e : {"255", "1/0", "16", "2+3"}) h->Submit(e);
    h->Choose(miHex1);
    h->Choose(miRecalcLog1);  // the answers change, the message stays
    QVERIFY(main.Log()->Changed(0) && !main.Log()->Changed(1));
    h->ListBox1().clearSelection();
    h->ListBox1().setCurrentIndex({});
    const QImage image = main.grab().toImage();
    Keep(image, palette + (logColor ? "-chosen" : "") + "-recalculated");
    TLogView& view = h->ListBox1();
    const auto inWindow = [&](const QRect& r) { return QRect(view.viewport()->mapTo(&main, r.topLeft()), r.size()); };
    const QRect line = inWindow(view.visualRect(main.Log()->index(0)).intersected(view.viewport()->rect()));
    const TReading text = Read(image, line.adjusted(6, 0, 0, 0));
    QVERIFY2(text.Contrast >= kReadableContrast, qPrintable(QStringLiteral("%1 on %2").arg(text.Text.name(), text.Background.name())));
    const TReading unmarked = Read(image, inWindow(view.visualRect(main.Log()->index(1))).adjusted(6, 0, 0, 0));
    QVERIFY(text.Background != unmarked.Background);  // the tint tells the lines apart
    const TReading bar = Read(image, QRect(line.left(), line.top(), 3, line.height()));
    QVERIFY2(ContrastRatio(bar.Background, text.Background) >= 3,
             qPrintable(QStringLiteral("bar %1 on %2").arg(bar.Background.name(), text.Background.name())));
  }

  void mainWindowFollowsAPaletteChangedWhileItRuns() {
    QApplication::setPalette(PaletteNamed("light"));
    h = std::make_unique<TPanelsHarness>();
    TKCalc& main = h->Open();
    h->Submit("2+3");
    QApplication::setPalette(PaletteNamed("dark"));
    QTRY_COMPARE(h->ListBox1().palette().color(QPalette::Base), DarkPalette().color(QPalette::Base));
    const TReading r = Read(main.grab().toImage(), TextArea(h->ListBox1()));
    QCOMPARE(r.Background.rgb(), DarkPalette().color(QPalette::Base).rgb());
    QVERIFY(r.Contrast >= kReadableContrast);
    QCOMPARE(main.palette().color(QPalette::Window), DarkPalette().color(QPalette::Button));
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestPalette)
#include "tst_palette.moc"
