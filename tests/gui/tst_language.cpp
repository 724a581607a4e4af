// SPDX-License-Identifier: GPL-3.0-or-later
// The windows in English: every menu item's caption and hint translated, with a mnemonic
// of its own in its menu; the "Язык" items switching the open window at once and kept
// in keshcalc.conf; and Russian again exactly as before.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>

#include "files/conf_options.h"
#include "mainwindow/counted_text.h"
#include "mainwindow/menu_items.h"
#include "tests/gui/panels_harness.h"
#include "windows/about.h"
#include "windows/bit_view.h"
#include "windows/help.h"
#include "widgets/program_language.h"

namespace kc {

namespace {

bool HasCyrillic(const QString& s) {
  return std::any_of(s.begin(), s.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// The mnemonic of a caption: the letter after its "&", lower case, or a null character.
QChar Mnemonic(const QString& caption) {
  const qsizetype at = caption.indexOf(u'&');
  return at >= 0 && at + 1 < caption.size() ? caption[at + 1].toLower() : QChar();
}

// Every problem of menu and its submenus in the current language: a Cyrillic text in an
// English menu (when english), an item without a mnemonic or one that repeats another's.
QStringList Problems(const QMenu& menu, bool english) {
  QStringList problems;
  QSet<QChar> seen;
  for (QAction* a : menu.actions()) {
    if (a->isSeparator()) continue;
    if (english)
      for (const QString& text : {a->text(), a->toolTip(), a->statusTip(), a->menu() ? a->menu()->title() : QString()})
        if (HasCyrillic(text)) problems << a->objectName() + ": " + text;
    const QChar m = Mnemonic(a->text());
    if (m.isNull()) problems << a->objectName() + ": no mnemonic in " + a->text();
    else if (seen.contains(m)) problems << a->objectName() + ": the mnemonic of another item in " + a->text();
    seen.insert(m);
    if (a->menu()) problems << Problems(*a->menu(), english);
  }
  return problems;
}

// Every text of window and its widgets that a user sees or hears in Cyrillic: its
// caption, the widgets' accessible names, descriptions and tooltips, and the texts of
// labels, buttons, group boxes, fields and table cells.
QStringList CyrillicTexts(const QWidget& window) {
  QStringList found;
  const auto check = [&](const QObject& o, const QString& what, const QString& text) {
    if (HasCyrillic(text)) found << window.objectName() + "/" + o.objectName() + " " + what + ": " + text;
  };
  check(window, "caption", window.windowTitle());
  QList<const QWidget*> widgets{&window};
  for (const QWidget* w : window.findChildren<QWidget*>()) widgets << w;
  for (const QWidget* w : widgets) {
    check(*w, "name", w->accessibleName());
    check(*w, "description", w->accessibleDescription());
    check(*w, "tooltip", w->toolTip());
    if (auto* l = qobject_cast<const QLabel*>(w)) check(*w, "text", l->text());
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) check(*w, "text", b->text());
    if (auto* g = qobject_cast<const QGroupBox*>(w)) check(*w, "title", g->title());
    if (auto* e = qobject_cast<const QLineEdit*>(w)) check(*w, "placeholder", e->placeholderText());
    if (auto* t = qobject_cast<const QTableWidget*>(w))
      for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c)
          if (const QTableWidgetItem* item = t->item(r, c))
            check(*w, QString("cell %1,%2").arg(r).arg(c), item->text() + item->toolTip());
  }
  return found;
}

}  // namespace

class TestLanguage : public QObject {
  Q_OBJECT
  std::unique_ptr<TPanelsHarness> h;

  static TLanguage English() { return FindLanguage("en").value_or(kRussian); }

 private slots:
  void init() {
    QVERIFY(FindLanguage("en").has_value());
    SetProgramLanguage(kRussian);
    h = std::make_unique<TPanelsHarness>();
    h->OpenAll();
  }
  void cleanup() {
    h.reset();
    SetProgramLanguage(kRussian);
  }

  void everyMenuInEitherLanguage() {
    const QStringList russian = Problems(*h->Window().PopupMenu1(), false);
    QVERIFY2(russian.isEmpty(), qPrintable(russian.join('\n')));
    SetProgramLanguage(English());
    QCoreApplication::processEvents();
    const QStringList english = Problems(*h->Window().PopupMenu1(), true);
    QVERIFY2(english.isEmpty(), qPrintable(english.join('\n')));
    QCOMPARE(h->Window().MenuItem(miN17).text(), QString("C&lear the log"));
    // Back in Russian, every text is the source text again.
    SetProgramLanguage(kRussian);
    QCoreApplication::processEvents();
    QCOMPARE(h->Window().MenuItem(miN17).text(), QString("О&чистить лог"));
    QCOMPARE(h->Window().MenuItem(miOnTop1).toolTip(), QString("Главное окно и панели остаются поверх других окон"));
  }

  // The windows as they stand, and as they are made, in English; back in Russian, their
  // Russian texts again.
  void everyWindowInEnglish() {
    TAboutF before;
    // The bit view shown with its float inspector, a zero's fields and a verdict in it.
    h->Submit("0");
    h->BitViewF().show();
    QTest::mouseClick(h->BitViewF().Inspect1(), Qt::LeftButton);
    QVERIFY(h->BitViewF().Float1()->isVisible());
    // The help window with its find field open on a search that finds nothing.
    THelpF help(h->Window(), h->Dialogs(), QStringList{});
    help.show();
    help.OpenFind();
    help.FindField()->setText("zz");
    help.FindNext();
    QCOMPARE(help.FindState()->text(), QString("Не найдено"));
    SetProgramLanguage(English());
    QCoreApplication::processEvents();
    TAboutF after;
    for (const QWidget* w : std::initializer_list<const QWidget*>{&h->Window(), &h->VarF(), &h->ButtF(), &h->InputForm(),
                                                                  &h->BitViewF(), &before, &after, &help}) {
      const QStringList found = CyrillicTexts(*w);
      QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }
    QCOMPARE(h->ButtF().windowTitle(), QString("Button panel"));
    SetProgramLanguage(kRussian);
    QCoreApplication::processEvents();
    QCOMPARE(h->ButtF().windowTitle(), QString("Панель кнопок"));
    QCOMPARE(before.windowTitle(), QString("О KeshCalc"));
    QCOMPARE(h->Window().Edit1()->accessibleName(), QString("Выражение"));
  }

  // A phrase with a count takes the forms of its language: Russian's three, English's two.
  void countedPhrases() {
    const TCountForms forms{"%1 строка изменилась", "%1 строки изменились", "%1 строк изменилось"};
    const struct {
      int N;
      const char* Russian;
      const char* English;
    } rows[] = {{1, "1 строка изменилась", "1 line changed"},
                {3, "3 строки изменились", "3 lines changed"},
                {11, "11 строк изменилось", "11 lines changed"},
                {21, "21 строка изменилась", "21 lines changed"}};
    for (const auto& r : rows) {
      SetProgramLanguage(English());
      QCOMPARE(CountedText(forms, r.N), QString(r.English));
      SetProgramLanguage(kRussian);
      QCOMPARE(CountedText(forms, r.N), QString::fromUtf8(r.Russian));
    }
  }

  // The "Язык" items: at once in the open window, kept, and marked as a choice.
  void theLanguageItems() {
    TKCalc& w = h->Window();
    QCOMPARE(QString::fromStdString(w.Conf().Language()), QString("system"));
    QVERIFY(w.MenuItem(miLanguageSystem1).isChecked());
    h->Choose(miLanguageEn1);
    QCoreApplication::processEvents();  // the windows are told of the change through their events
    QCOMPARE(CurrentLanguage(), English());
    QCOMPARE(w.MenuItem(miN2).text(), QString("Cu&t"));
    QVERIFY(w.MenuItem(miLanguageEn1).isChecked());
    QVERIFY(!w.MenuItem(miLanguageSystem1).isChecked());
    QCOMPARE(QString::fromStdString(TConfOptions(w.Conf().Path()).Language()), QString("en"));
    // A calculation's message in the log is written in the language of the moment.
    h->Submit("1/0");
    QCOMPARE(h->LastLine(), QString("1/0  [Division by zero]"));
    h->Choose(miLanguageRu1);
    QCoreApplication::processEvents();
    QCOMPARE(CurrentLanguage(), kRussian);
    QCOMPARE(w.MenuItem(miN2).text(), QString("&Вырезать"));
    QCOMPARE(QString::fromStdString(TConfOptions(w.Conf().Path()).Language()), QString("ru"));
    h->Submit("1/0");
    QCOMPARE(h->LastLine(), QString("1/0  [Попытка деления на ноль]"));
    h->Choose(miLanguageSystem1);
    QCOMPARE(CurrentLanguage(), LanguageFromEnvironment());
    QCOMPARE(QString::fromStdString(TConfOptions(w.Conf().Path()).Language()), QString("system"));
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestLanguage)
#include "tst_language.moc"
