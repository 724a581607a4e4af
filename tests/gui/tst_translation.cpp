// SPDX-License-Identifier: GPL-3.0-or-later
// The standard dialogs in Russian: with the toolkit's translation installed, the buttons
// of the question, file, font and colour dialogs carry Russian texts; and the program's
// language switched at run time.
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>

#include "tests/gui/test_main.h"
#include "widgets/program_language.h"

namespace kc {

class TestTranslation : public QObject {
  Q_OBJECT

  // The texts of a dialog's standard buttons, without the & of their shortcut letters.
  static QStringList ButtonTexts(QWidget& dialog) {
    QStringList texts;
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) texts << b->text().remove(u'&');
    return texts;
  }

 private slots:
  void initTestCase() {
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ru.qm"))
      QSKIP("Qt's Russian translation (qt6-translations-l10n) is not installed");
    QVERIFY(SetProgramLanguage(kRussian));
  }

  void questionButtons() {
    QMessageBox box(QMessageBox::Question, "KeshCalc", "?", QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove(u'&'), QString("Да"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove(u'&'), QString("Нет"));
  }

  void dialogsSpeakRussian_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("file") << "file";
    QTest::newRow("font") << "font";
    QTest::newRow("colour") << "colour";
  }
  void dialogsSpeakRussian() {
    QFETCH(QString, kind);
    std::unique_ptr<QDialog> dialog;
    if (kind == "file") {
      auto* d = new QFileDialog;
      d->setOption(QFileDialog::DontUseNativeDialog);
      dialog.reset(d);
    } else if (kind == "font") {
      dialog.reset(new QFontDialog);
    } else {
      dialog.reset(new QColorDialog);
    }
    const QStringList texts = ButtonTexts(*dialog);
    QVERIFY2(texts.contains("Отмена"), qPrintable(texts.join(", ")));
    QVERIFY2(!texts.contains("Cancel"), qPrintable(texts.join(", ")));
  }

  // The program's language switched at run time: its own texts from the embedded
  // translation (the same file as the command line's), the toolkit's in English, every
  // widget told; and back to Russian, the toolkit's Russian again.
  void switchingTheLanguage() {
    const auto en = FindLanguage("en");
    QVERIFY(en.has_value());
    struct Watcher : QWidget {
      int Changes = 0;
      void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::LanguageChange) ++Changes;
        QWidget::changeEvent(e);
      }
    } watcher;
    QVERIFY(SetProgramLanguage(*en));
    QCOMPARE(CurrentLanguage(), *en);
    QCoreApplication::processEvents();
    QVERIFY(watcher.Changes > 0);
    QCOMPARE(QCoreApplication::translate("Status", "Попытка деления на ноль"), QString("Division by zero"));
    {
      QMessageBox box(QMessageBox::Question, "KeshCalc", "?", QMessageBox::Yes | QMessageBox::No);
      QCOMPARE(box.button(QMessageBox::No)->text().remove(u'&'), QString("No"));
    }
    QVERIFY(SetProgramLanguage(kRussian));
    QCOMPARE(QCoreApplication::translate("Status", "Попытка деления на ноль"), QString("Попытка деления на ноль"));
    QMessageBox box(QMessageBox::Question, "KeshCalc", "?", QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::No)->text().remove(u'&'), QString("Нет"));
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestTranslation)
#include "tst_translation.moc"
