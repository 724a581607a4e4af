// SPDX-License-Identifier: GPL-3.0-or-later
// The program's and the toolkit's translators, one of each at a time.
#include "widgets/program_language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

#include <cstdint>
#include <span>
#include <string_view>

namespace kc {

namespace {

// A language's compiled translation: its bytes, kCatalogueBytes[Offset, Offset + Size).
struct TCatalogue {
  char Code[8];
  uint32_t Offset, Size;
};

#include "widgets/program_catalogues.inc"

// The compiled translation of the language code, or none (empty).
std::span<const unsigned char> ProgramCatalogue(std::string_view code) {
  for (const TCatalogue& c : kCatalogues)
    if (c.Size != 0 && std::string_view(c.Code) == code) return std::span(kCatalogueBytes).subspan(c.Offset, c.Size);
  return {};
}

QTranslator* g_program = nullptr;
QTranslator* g_toolkit = nullptr;

void Remove(QTranslator*& t) {
  if (!t) return;
  QCoreApplication::removeTranslator(t);
  delete t;
  t = nullptr;
}

// Sets its widget's texts again on the widget's LanguageChange.
class TTextsKeeper : public QObject {
 public:
  TTextsKeeper(QWidget* widget, std::function<void()> texts) : QObject(widget), texts_(std::move(texts)) {
    widget->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::LanguageChange) texts_();
    return false;
  }

 private:
  std::function<void()> texts_;
};

}  // namespace

void KeepTranslated(QWidget* widget, std::function<void()> texts) {
  texts();
  new TTextsKeeper(widget, std::move(texts));
}

bool SetProgramLanguage(TLanguage lang) {
  SetLanguage(lang);
  Remove(g_program);
  Remove(g_toolkit);
  bool ok = true;
  if (lang != kRussian) {
    g_program = new QTranslator;
    // Read in place: the bytes are constant and last as long as the program.
    const std::span<const unsigned char> qm = ProgramCatalogue(LanguageCode(lang));
    ok = !qm.empty() && g_program->load(qm.data(), int(qm.size()));
    if (ok) QCoreApplication::installTranslator(g_program);
    else Remove(g_program);
  }
  // The toolkit speaks English by itself; any other language is its own translation.
  if (LanguageCode(lang) != "en") {
    const QLocale locale(lang == kRussian ? QLocale(QLocale::Russian, QLocale::Russia)
                                          : QLocale(QString::fromLatin1(LanguageCode(lang).data(),
                                                                        qsizetype(LanguageCode(lang).size()))));
    g_toolkit = new QTranslator;
    if (g_toolkit->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QCoreApplication::installTranslator(g_toolkit);
    } else {
      Remove(g_toolkit);  // not installed (qt6-translations-l10n): the standard dialogs speak English
      ok = false;
    }
  }
  return ok;
}

}  // namespace kc
