// SPDX-License-Identifier: GPL-3.0-or-later
// The help window. The help file is Windows-1251 text whose lines end in CR LF, CR or
// LF, the same text rules as the log file, so it is read with the log file's decoder.
#include "windows/help.h"
#include "widgets/program_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QShowEvent>

#include "files/file_io.h"
#include "log/log_text.h"
#include "files/names.h"
#include "widgets/outer_frame.h"
#include "files/user_folders.h"

namespace kc {

namespace {

const QString kHelpFileName = QStringLiteral("Help.txt");
const char* const kHelpMissing = QT_TRANSLATE_NOOP("Help", "Файл справки не найден, либо поврежден");
// The longest help file that is shown; the shipped one is about 20 KB.
constexpr size_t kHelpFileMax = size_t(4) << 20;

// Design figures: the window's outer size, the text box's place and margins.
constexpr QSize kDesignSize(425, 268);
constexpr int kMemoLeft = 8;
constexpr int kMemoTop = 8;
constexpr int kWidthMargin = 25;
constexpr int kHeightMargin = 45;
constexpr int kBelowMainWindow = 24;
constexpr int kMemoFontPixels = 13;

// The whole file as text lines joined by line feeds, or nothing when it cannot be read.
std::optional<QString> ReadHelpText(const QString& name) {
  std::vector<uint8_t> bytes;
  if (ReadFileBytes(QFile::encodeName(name).toStdString(), kHelpFileMax, bytes).Status != ReadStatus::Ok)
    return std::nullopt;
  TLogText lines;
  DecodeLog(bytes, lines);
  std::string text;  // the lines joined, decoded at once
  text.reserve(lines.Utf8.size() + lines.Count());
  for (size_t i = 0; i < lines.Count(); ++i) {
    if (i > 0) text += '\n';
    text += lines.Line(i);
  }
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

QString HelpFileName(TLanguage lang) {
  if (lang == kRussian) return kHelpFileName;
  return QStringLiteral("Help.") + QString::fromLatin1(LanguageCode(lang).data(), qsizetype(LanguageCode(lang).size())) +
         QStringLiteral(".txt");
}

QStringList HelpFileCandidates(TLanguage lang, bool portable, const QStringList& folders) {
  QStringList names;
  // The current folder is the program's own only in portable use; elsewhere (the home
  // folder of a start from the desktop menu) a "Help.txt" is some other program's.
  if (portable) names.append(kHelpFileName);
  for (const QString& folder : folders) names.append(folder + QLatin1Char('/') + HelpFileName(lang));
  if (lang != kRussian)
    for (const QString& folder : folders) names.append(folder + QLatin1Char('/') + kHelpFileName);
  return names;
}

QStringList HelpFileCandidates(TLanguage lang) {
  const QString bin = QCoreApplication::applicationDirPath();
  return HelpFileCandidates(lang, UserFolders().Portable,
                            {QStringLiteral(KC_DATA_DIR), QDir::cleanPath(bin + QStringLiteral("/" KC_DATA_DIR_FROM_BIN)), bin});
}

THelpF::THelpF(const QWidget& mainWindow, IDialogs& dialogs, QStringList candidates, QWidget* parent)
    : THelpF(mainWindow, dialogs, THelpFiles([candidates](TLanguage) { return candidates; }), parent) {
  followsLanguage_ = false;
}

THelpF::THelpF(const QWidget& mainWindow, IDialogs& dialogs, THelpFiles files, QWidget* parent)
    : QWidget(parent, Qt::Window), mainWindow_(mainWindow), dialogs_(dialogs), files_(std::move(files)) {
  setObjectName("HelpF");
  KeepTranslated(this, [this] { setWindowTitle(QCoreApplication::translate("Help", "Справка")); });
  setAttribute(Qt::WA_QuitOnClose, false);  // closing it only hides it
  new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
  Memo1_ = new QPlainTextEdit(this);
  Memo1_->setObjectName("Memo1");
  Memo1_->setReadOnly(true);
  Memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(kMemoFontPixels);
  Memo1_->setFont(font);
  resize(kDesignSize);
  FormResize();
  FormCreate();
}

void THelpF::FormCreate() {
  loadedLanguage_ = CurrentLanguage();
  for (const QString& name : files_(loadedLanguage_)) {
    if (std::optional<QString> text = ReadHelpText(name)) {
      Memo1_->setPlainText(*text);
      loadedFrom_ = name;
      return;
    }
  }
  Memo1_->clear();
  dialogs_.Message(nullptr, QString::fromLatin1(kMainCaption), QCoreApplication::translate("Help", kHelpMissing), IDialogs::TIcon::Error);
}

void THelpF::FormShow() {
  const QRect main = OuterFrame(mainWindow_);
  MoveOuterFrame(*this, QPoint(main.x(), main.y() + kBelowMainWindow));
}

void THelpF::FormResize() {
  const QSize outer = OuterFrame(*this).size();
  Memo1_->setGeometry(kMemoLeft, kMemoTop, std::max(0, outer.width() - kWidthMargin),
                      std::max(0, outer.height() - kHeightMargin));
}

void THelpF::showEvent(QShowEvent* e) {
  // Only a show by the program (hidden to shown), not a restore by the window system.
  if (!e->spontaneous()) FormShow();
  QWidget::showEvent(e);
}

void THelpF::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // One switch of the language brings several of these events: the help is read again
  // once, for the new language.
  if (e->type() == QEvent::LanguageChange && followsLanguage_ && loadedLanguage_ != CurrentLanguage()) FormCreate();
}

void THelpF::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FormResize();
}

}  // namespace kc
