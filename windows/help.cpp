// SPDX-License-Identifier: GPL-3.0-or-later
// The help window. The help file is Windows-1251 text whose lines end in CR LF, CR or
// LF, the same text rules as the log file, so it is read with the log file's decoder.
#include "windows/help.h"
#include "widgets/program_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextDocument>

#include "files/file_io.h"
#include "log/log_text.h"
#include "files/names.h"
#include "widgets/outer_frame.h"
#include "files/user_folders.h"

namespace kc {

namespace {

const QString kHelpFileName = QStringLiteral("Help.txt");
const char* const kHelpMissing = QT_TRANSLATE_NOOP("Help", "Файл справки не найден, либо поврежден");
const char* const kNotFound = QT_TRANSLATE_NOOP("Help", "Не найдено");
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
// The contents list's width and its gap to the text box; the find bar's height and gap.
constexpr int kContentsWidth = 160;
constexpr int kContentsGap = 6;
constexpr int kFindBarHeight = 24;
constexpr int kFindBarGap = 4;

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
  contents_ = new QListWidget(this);
  contents_->setObjectName("HelpContents");
  contents_->hide();
  connect(contents_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { ShowSection(contents_->row(item)); });
  connect(contents_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ShowSection(contents_->row(item)); });

  findBar_ = new QWidget(this);
  findBar_->setObjectName("HelpFindBar");
  auto* bar = new QHBoxLayout(findBar_);
  bar->setContentsMargins(0, 0, 0, 0);
  findField_ = new QLineEdit(findBar_);
  findField_->setObjectName("HelpFind");
  findField_->setClearButtonEnabled(true);
  findField_->installEventFilter(this);
  findState_ = new QLabel(findBar_);
  findState_->setObjectName("HelpFindState");
  bar->addWidget(findField_, 1);
  bar->addWidget(findState_, 1);
  findBar_->hide();
  KeepTranslated(findBar_, [this] {
    findField_->setPlaceholderText(QCoreApplication::translate("Help", "Найти"));
    findField_->setAccessibleName(QCoreApplication::translate("Help", "Найти"));
    contents_->setAccessibleName(QCoreApplication::translate("Help", "Содержание"));
    if (!findState_->text().isEmpty()) findState_->setText(QCoreApplication::translate("Help", kNotFound));
  });
  connect(findField_, &QLineEdit::textEdited, this, [this] { FindNext(false, true); });
  connect(findField_, &QLineEdit::returnPressed, this, [this] { FindNext(); });
  new QShortcut(QKeySequence::Find, this, this, &THelpF::OpenFind);
  new QShortcut(QKeySequence(Qt::Key_F3), this, this, [this] { FindNext(); });
  new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this, this, [this] { FindNext(true); });

  resize(kDesignSize);
  FormResize();
  FormCreate();
}

QList<THelpF::THeading> THelpF::Headings(const QString& text) {
  QList<THeading> headings;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (int i = 1; i < lines.size(); ++i) {
    const QString under = lines[i].trimmed();
    const QString title = lines[i - 1].trimmed();
    if (under.size() >= 3 && under.count(QLatin1Char('-')) == under.size() && !title.isEmpty() &&
        title.count(QLatin1Char('-')) != title.size())
      headings.append({title, i - 1});
  }
  return headings;
}

void THelpF::ShowText() const {
  if (!fontSet_) {
    fontSet_ = true;
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(kMemoFontPixels);
    Memo1_->setFont(font);
  }
  if (!pendingText_) return;
  Memo1_->setPlainText(*pendingText_);
  pendingText_.reset();
}

void THelpF::ShowSection(int index) {
  if (index < 0 || index >= headings_.size()) return;
  ShowText();
  const QTextBlock block = Memo1_->document()->findBlockByNumber(headings_[index].Line);
  if (!block.isValid()) return;
  // To the end first, so that going back leaves the heading on the top line.
  Memo1_->moveCursor(QTextCursor::End);
  Memo1_->ensureCursorVisible();
  Memo1_->setTextCursor(QTextCursor(block));
  Memo1_->ensureCursorVisible();
  Memo1_->setExtraSelections({});
}

void THelpF::OpenFind() {
  const bool opening = findBar_->isHidden();
  findBar_->show();
  if (opening) FormResize();
  findField_->setFocus(Qt::ShortcutFocusReason);
  findField_->selectAll();
}

void THelpF::CloseFind() {
  findBar_->hide();
  findState_->clear();
  Memo1_->setExtraSelections({});
  FormResize();
  Memo1_->setFocus(Qt::OtherFocusReason);
}

void THelpF::FindNext(bool backward, bool fromHitStart) {
  if (findBar_->isHidden()) {
    OpenFind();
    if (findField_->text().isEmpty()) return;
  }
  const QString what = findField_->text();
  if (what.isEmpty()) {
    findState_->clear();
    Memo1_->setExtraSelections({});
    return;
  }
  ShowText();
  QTextDocument* doc = Memo1_->document();
  const QTextCursor current = Memo1_->textCursor();
  QTextCursor from(doc);
  from.setPosition(backward || fromHitStart ? current.selectionStart() : current.selectionEnd());
  const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  QTextCursor hit = doc->find(what, from, flags);
  if (hit.isNull()) {  // round the end (or the start)
    QTextCursor edge(doc);
    edge.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    hit = doc->find(what, edge, flags);
  }
  ShowHit(hit);
}

void THelpF::ShowHit(const QTextCursor& hit) {
  if (hit.isNull()) {
    findState_->setText(QCoreApplication::translate("Help", kNotFound));
    Memo1_->setExtraSelections({});
    return;
  }
  findState_->clear();
  Memo1_->setTextCursor(hit);
  Memo1_->ensureCursorVisible();
  // The selection shows dimmed while the find field has the focus, so the hit is also
  // marked in the palette's own highlight colours, which read in light and dark themes.
  QTextEdit::ExtraSelection mark;
  mark.cursor = hit;
  mark.format.setBackground(palette().color(QPalette::Active, QPalette::Highlight));
  mark.format.setForeground(palette().color(QPalette::Active, QPalette::HighlightedText));
  Memo1_->setExtraSelections({mark});
}

bool THelpF::eventFilter(QObject* watched, QEvent* e) {
  if (watched == findField_) {
    // Escape in the find field closes the field, before the window's own Escape.
    const bool escape = (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) &&
                        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
                        static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier;
    if (escape) {
      e->accept();
      if (e->type() == QEvent::KeyPress) CloseFind();
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

void THelpF::FormCreate() {
  loadedLanguage_ = CurrentLanguage();
  for (const QString& name : files_(loadedLanguage_)) {
    if (std::optional<QString> text = ReadHelpText(name)) {
      headings_ = Headings(*text);
      pendingText_ = std::move(*text);
      if (isVisible()) ShowText();
      loadedFrom_ = name;
      contents_->clear();
      for (const THeading& h : headings_) contents_->addItem(h.Title);
      contents_->setVisible(!headings_.isEmpty());
      FormResize();
      return;
    }
  }
  pendingText_ = QString();
  if (isVisible()) ShowText();
  headings_.clear();
  contents_->clear();
  contents_->hide();
  FormResize();
  dialogs_.Message(nullptr, QString::fromLatin1(kMainCaption), QCoreApplication::translate("Help", kHelpMissing), IDialogs::TIcon::Error);
}

void THelpF::FormShow() {
  const QRect main = OuterFrame(mainWindow_);
  MoveOuterFrame(*this, QPoint(main.x(), main.y() + kBelowMainWindow));
}

void THelpF::FormResize() {
  const QSize outer = OuterFrame(*this).size();
  const int width = std::max(0, outer.width() - kWidthMargin);
  const int height = std::max(0, outer.height() - kHeightMargin);
  const int side = contents_->isHidden() ? 0 : std::min(kContentsWidth + kContentsGap, width / 2);
  const int below = findBar_->isHidden() ? 0 : std::min(kFindBarHeight + kFindBarGap, height / 2);
  contents_->setGeometry(kMemoLeft, kMemoTop, std::max(0, side - kContentsGap), height - below);
  Memo1_->setGeometry(kMemoLeft + side, kMemoTop, width - side, height - below);
  findBar_->setGeometry(kMemoLeft, kMemoTop + height - below + kFindBarGap, width, std::max(0, below - kFindBarGap));
}

void THelpF::showEvent(QShowEvent* e) {
  ShowText();
  // Only a show by the program (hidden to shown), not a restore by the window system.
  if (!e->spontaneous()) FormShow();
  QWidget::showEvent(e);
}

void THelpF::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // The help is read again once per new language, however many of these events a
  // switch brings.
  if (e->type() == QEvent::LanguageChange && followsLanguage_ && loadedLanguage_ != CurrentLanguage()) FormCreate();
}

void THelpF::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FormResize();
}

}  // namespace kc
