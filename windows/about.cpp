// SPDX-License-Identifier: GPL-3.0-or-later
// The About window's controls come from two tables (group boxes, labels) built in one
// loop each; positions are relative to their parent, as designed.
#include "windows/about.h"
#include "widgets/program_language.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>

#include "windows/about_picture.h"
#include "widgets/outer_frame.h"

namespace kc {

namespace {

constexpr QSize kClientSize(290, 370);
constexpr int kFontPixels = 11;
// The designed face is narrow; a wider stand-in is drawn a little condensed, so that the
// texts fit their fixed boxes.
constexpr int kFontStretch = QFont::Condensed;

struct TBoxDef {
  const char* Name;
  const char* Caption;  // the first one's is the version line, made for this build
  QRect Place;
};
constexpr TBoxDef kBoxes[] = {
    {"GroupBox1", "", {8, 8, 169, 249}},
    {"GroupBox2", QT_TRANSLATE_NOOP("About", "Автор"), {8, 264, 169, 97}},
    {"GroupBox3", QT_TRANSLATE_NOOP("About", "Счёты"), {184, 8, 97, 225}},
};

struct TLabelDef {
  const char* Name;
  int Box;  // index into kBoxes
  QRect Place;
  bool Wrapped;  // a paragraph; otherwise one centred line
  const char* Text;
  const char* Link;  // an address shown as a link in place of "%1" of the text, or ""
};
constexpr TLabelDef kLabels[] = {
    {"Label2", 0, {8, 16, 153, 97}, true,
     QT_TRANSLATE_NOOP("About", "Данная версия программы находится в разработке. Буду очень признателен, если вы сообщите о найденных "
     "вами ошибках, а также предложите свои идеи по улучшению программы."),
     ""},
    {"Label5", 0, {8, 112, 153, 129}, true,
     QT_TRANSLATE_NOOP("About", "Пишите обо всём, что мешает считать, в трекер задач проекта: %1. Приложите выражение и строку лога: по "
     "ним ошибку проще всего повторить. Справка - F1."),
     KC_BUG_TRACKER_URL},
    {"Label1", 1, {8, 16, 153, 13}, false, QT_TRANSLATE_NOOP("About", "Команда KeshCalc"), ""},
    {"Label3", 1, {8, 32, 153, 13}, false, QT_TRANSLATE_NOOP("About", "Строковый калькулятор"), ""},
    {"Label4", 1, {8, 48, 153, 13}, false, QT_TRANSLATE_NOOP("About", "Сайт проекта:"), ""},
    {"Label6", 1, {8, 64, 153, 13}, false, "%1", KC_HOMEPAGE_URL},
    {"Label7", 1, {8, 80, 153, 13}, false, QT_TRANSLATE_NOOP("About", "Спасибо за отзывы!"), ""},
};

// The version line: the version, and the width of the addresses this build runs with.
QString VersionLine() {
  return QStringLiteral("KeshCalc %1, %2-bit").arg(QString::fromLatin1(KC_VERSION)).arg(QSysInfo::WordSize);
}

// A label's text with its address as a link. The address may break after a "/" (a
// zero-width space there), so that a long one wraps in its narrow box.
QString LabelText(const TLabelDef& d) {
  const QString text = QCoreApplication::translate("About", d.Text);
  if (!*d.Link) return text;
  const QString address = QString::fromLatin1(d.Link);
  QString shown;
  for (qsizetype i = 0; i < address.size(); ++i) {
    shown += address[i];
    if (address[i] == u'/' && i + 1 < address.size() && address[i + 1] != u'/') shown += QChar(0x200B);
  }
  shown = shown.toHtmlEscaped();
  return text.toHtmlEscaped().arg(QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), shown));
}

constexpr QRect kImagePlace(8, 16, kAbacusWidth, kAbacusHeight);  // in GroupBox3
constexpr QRect kButtonPlace(184, 240, 97, 25);

}  // namespace

TAboutF::TAboutF(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setObjectName("AboutF");
  KeepTranslated(this, [this] { setWindowTitle(QCoreApplication::translate("About", "О KeshCalc")); });
  setAttribute(Qt::WA_QuitOnClose, false);  // closing it only hides it
  new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
  setFixedSize(kClientSize);
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(kFontPixels);
  font.setStretch(kFontStretch);

  QGroupBox* boxes[std::size(kBoxes)] = {};
  for (size_t i = 0; i < std::size(kBoxes); ++i) {
    boxes[i] = new QGroupBox(this);
    KeepTranslated(boxes[i], [box = boxes[i], i] {
      box->setTitle(i == 0 ? VersionLine() : QCoreApplication::translate("About", kBoxes[i].Caption));
    });
    boxes[i]->setObjectName(QString::fromLatin1(kBoxes[i].Name));
    boxes[i]->setFont(font);
    boxes[i]->setGeometry(kBoxes[i].Place);
  }
  ui_.GroupBox1 = boxes[0];
  ui_.GroupBox2 = boxes[1];
  ui_.GroupBox3 = boxes[2];

  for (const TLabelDef& d : kLabels) {
    auto* label = new QLabel(boxes[d.Box]);
    KeepTranslated(label, [label, &d] { label->setText(LabelText(d)); });
    label->setObjectName(QString::fromLatin1(d.Name));
    if (*d.Link) {
      label->setTextFormat(Qt::RichText);
      label->setOpenExternalLinks(true);
      label->setTextInteractionFlags(Qt::TextBrowserInteraction);
      label->setToolTip(QString::fromLatin1(d.Link));
    }
    label->setGeometry(d.Place);
    label->setWordWrap(d.Wrapped);
    label->setAlignment(d.Wrapped ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignHCenter | Qt::AlignVCenter);
  }

  ui_.Image1 = new QLabel(ui_.GroupBox3);
  ui_.Image1->setObjectName("Image1");
  ui_.Image1->setGeometry(kImagePlace);  // the picture drawn into it at the first showing

  ui_.Button1 = new QPushButton(this);
  KeepTranslated(ui_.Button1, [b = ui_.Button1] { b->setText(QCoreApplication::translate("About", "Закрыть")); });
  ui_.Button1->setObjectName("Button1");
  ui_.Button1->setFont(font);
  ui_.Button1->setGeometry(kButtonPlace);
  connect(ui_.Button1, &QPushButton::clicked, this, &TAboutF::Button1Click);
}

void TAboutF::showEvent(QShowEvent* e) {
  // The picture is drawn once, when the window is first shown: a start that never shows
  // the window does not draw it.
  if (ui_.Image1->pixmap().isNull()) ui_.Image1->setPixmap(QPixmap::fromImage(AbacusPicture()));
  if (!shownBefore_ && !e->spontaneous()) {
    shownBefore_ = true;
    CentreOuterFrame(*this);
  }
  QWidget::showEvent(e);
}

}  // namespace kc
