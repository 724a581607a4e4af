// SPDX-License-Identifier: GPL-3.0-or-later
// The standard dialogs in Russian: with the toolkit's translation installed, the buttons
// of the question, file, font and colour dialogs carry Russian texts.
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>

#include "tests/gui/test_main.h"
#include "widgets/toolkit_translation.h"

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
    QVERIFY(InstallToolkitTranslation(*QCoreApplication::instance()));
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
};

}  // namespace kc

KC_TEST_MAIN(kc::TestTranslation)
#include "tst_translation.moc"
