// The pop-up menu PopupMenu1 as one table, built in one loop into menus and actions,
// the check marks that mirror the options, and the adjustments made as it opens.
#include <array>

#include <QMenu>

#include "kcalc.h"
#include "log_view.h"

namespace kc {

namespace {

enum class TItemKind : uint8_t { Command, Checked, Submenu, Separator };

using THandler = void (TKCalc::*)();

struct TMenuItemDef {
  const char* Name;
  const char* Caption;
  const char* Shortcut;  // portable key sequence text, "" for none
  const char* Parent;    // "" for the top level
  TItemKind Kind;
  THandler Click;        // nullptr: filled by a later window or command
  const char* Hint;
};

using K = TItemKind;

// Every item in menu order; a parent comes before its items.
constexpr TMenuItemDef kMenu[] = {
    {"N2", "Вырезать", "Ctrl+X", "", K::Command, &TKCalc::N2Click, ""},
    {"N1", "Копировать", "Ctrl+C", "", K::Command, &TKCalc::N1Click, ""},
    {"CopyAnswer1", "Копировать ответ", "Ctrl+Shift+C", "", K::Command, &TKCalc::CopyAnswer1Click,
     "Копирует ответ выделенной (или последней) строки лога в выбранном виде"},
    {"N3", "Вставить", "Shift+Ins", "", K::Command, &TKCalc::N3Click, ""},
    {"N4", "Удалить", "Shift+Del", "", K::Command, &TKCalc::N4Click, ""},
    {"N5", "-", "", "", K::Separator, nullptr, ""},
    {"N17", "Очистить лог", "Ctrl+L", "", K::Command, &TKCalc::N17Click,
     "Очищает все содержимое лога. Не может быть отменен"},
    {"N7", "-", "", "", K::Separator, nullptr, ""},
    {"N27", "Файл", "", "", K::Submenu, nullptr, ""},
    {"N30", "Загрузить переменные", "", "N27", K::Command, &TKCalc::N30Click, ""},
    {"N28", "Сохранить переменные", "", "N27", K::Command, &TKCalc::N28Click, ""},
    {"N29", "Сохранить переменные как...", "", "N27", K::Command, &TKCalc::N29Click, ""},
    {"N32", "-", "", "N27", K::Separator, nullptr, ""},
    {"N33", "Загрузить лог", "", "N27", K::Command, &TKCalc::N33Click, ""},
    {"N34", "Сохранить лог", "", "N27", K::Command, &TKCalc::N34Click, ""},
    {"N35", "Сохранить лог как...", "", "N27", K::Command, &TKCalc::N35Click, ""},
    {"N11", "Настройки", "", "", K::Submenu, nullptr, ""},
    {"N20", "Шрифт", "", "N11", K::Submenu, nullptr, ""},
    {"N21", "Поля для ввода выражения", "", "N20", K::Command, &TKCalc::N21Click, ""},
    {"N22", "Лога", "", "N20", K::Command, &TKCalc::N22Click, ""},
    {"N23", "Цвет", "", "N11", K::Submenu, nullptr, ""},
    {"N24", "Поля для ввода выражения", "", "N23", K::Command, &TKCalc::N24Click, ""},
    {"N26", "Главного окна", "", "N23", K::Command, &TKCalc::N26Click, ""},
    {"N25", "Лога", "", "N23", K::Command, &TKCalc::N25Click, ""},
    {"N36", "Панели", "", "N11", K::Submenu, nullptr, ""},
    {"N37", "Панель кнопок", "", "N36", K::Checked, &TKCalc::N37Click, ""},
    {"N38", "Панель переменных", "", "N36", K::Checked, &TKCalc::N38Click, ""},
    {"BitView1", "Биты", "", "N36", K::Checked, &TKCalc::BitView1Click, ""},
    {"N43", "-", "", "N36", K::Separator, nullptr, ""},
    {"N44", "Выровнять", "Ctrl+A", "N36", K::Command, &TKCalc::N44Click, ""},
    {"N39", "Ответ", "", "N11", K::Submenu, nullptr, ""},
    {"Bin1", "Bin", "Ctrl+B", "N39", K::Checked, &TKCalc::Bin1Click, ""},
    {"Oct1", "Oct", "Ctrl+O", "N39", K::Checked, &TKCalc::Oct1Click, ""},
    {"Dec1", "Dec", "Ctrl+D", "N39", K::Checked, &TKCalc::Dec1Click, ""},
    {"Hex1", "Hex", "Ctrl+H", "N39", K::Checked, &TKCalc::Hex1Click, ""},
    {"All1", "Все", "", "N39", K::Checked, &TKCalc::All1Click, ""},
    {"Sep6", "-", "", "N39", K::Separator, nullptr, ""},
    {"UserBase", "Дополнительная", "", "N39", K::Checked, &TKCalc::UserBaseClick, ""},
    {"N41", "Выбрать дополнительную", "", "N39", K::Command, &TKCalc::N41Click, ""},
    {"Sep7", "-", "", "N39", K::Separator, nullptr, ""},
    {"ExactInt1", "Точные целые", "", "N39", K::Checked, &TKCalc::ExactInt1Click,
     "Целые ответы меньше 2^64 по модулю в других системах счисления - точно, по полному результату"},
    {"CopyStyle1", "Вид ответа при копировании", "", "N39", K::Submenu, nullptr, ""},
    {"CopyShown1", "Как показан", "", "CopyStyle1", K::Checked, &TKCalc::CopyShown1Click, ""},
    {"CopyC1", "C", "", "CopyStyle1", K::Checked, &TKCalc::CopyC1Click, ""},
    {"CopyBasic1", "Basic", "", "CopyStyle1", K::Checked, &TKCalc::CopyBasic1Click, ""},
    {"CopyDigits1", "Только цифры", "", "CopyStyle1", K::Checked, &TKCalc::CopyDigits1Click, ""},
    {"N8", "По умолчанию углы в...", "", "N11", K::Submenu, nullptr, ""},
    {"N9", "Градусы", "Ctrl+G", "N8", K::Checked, &TKCalc::N9Click, ""},
    {"N10", "Радианы", "Ctrl+R", "N8", K::Checked, &TKCalc::N10Click, ""},
    {"N19", "-", "", "N11", K::Separator, nullptr, ""},
    {"N18", "Автовыделие выражения", "", "N11", K::Checked, &TKCalc::N18Click, ""},
    {"N31", "Цепочные вычисления", "", "N11", K::Checked, &TKCalc::N31Click, ""},
    {"N42", "Ответ в заголовке", "", "N11", K::Checked, &TKCalc::N42Click, ""},
    {"N12", "Автовыбор поля ввода", "", "N11", K::Checked, &TKCalc::N12Click, ""},
    {"N13", "Автосохранение настроек", "", "N11", K::Checked, &TKCalc::N13Click, ""},
    {"N6", "-", "", "N11", K::Separator, nullptr, ""},
    {"C1", "Cохранить настройки", "", "N11", K::Command, &TKCalc::C1Click, ""},
    {"N40", "Сбросить настройки", "", "N11", K::Command, &TKCalc::N40Click, ""},
    {"N14", "-", "", "", K::Separator, nullptr, ""},
    {"N15", "Справка", "F1", "", K::Command, &TKCalc::N15Click, ""},
    {"N16", "О программе", "", "", K::Command, &TKCalc::N16Click, ""},
};

// Option items whose check mark mirrors a flag of the record (Inverse: mark when off).
struct TFlagMark {
  const char* Name;
  bool TCalcSettings::*Flag;
  bool Inverse;
};
constexpr TFlagMark kFlagMarks[] = {
    {"N12", &TCalcSettings::AutoFocusInput, false},  {"N13", &TCalcSettings::AutoSaveSettings, false},
    {"N10", &TCalcSettings::AnglesInDegrees, true},  {"N9", &TCalcSettings::AnglesInDegrees, false},
    {"N18", &TCalcSettings::AutoSelectExpr, false},  {"N31", &TCalcSettings::ChainCalc, false},
    {"N42", &TCalcSettings::AnswerInTitle, false},   {"N38", &TCalcSettings::ShowVarPanel, false},
    {"N37", &TCalcSettings::ShowButtonPanel, false},
};

// Answer-mode items and the AnswerBase each one stands for.
struct TAnswerMark {
  const char* Name;
  uint8_t Base;
};
constexpr TAnswerMark kAnswerMarks[] = {
    {"Oct1", 1}, {"Bin1", 0}, {"Hex1", 3}, {"Dec1", 2}, {"All1", 5}, {"UserBase", 4},
};

}  // namespace

void TKCalc::CreateMenu() {
  ui_.PopupMenu1 = new QMenu(this);
  ui_.PopupMenu1->setObjectName("PopupMenu1");
  ui_.PopupMenu1->setToolTipsVisible(true);
  std::array<QMenu*, std::size(kMenu)> submenus{};
  auto menuOf = [&](const char* parent) -> QMenu* {
    for (size_t i = 0; i < std::size(kMenu); ++i)
      if (submenus[i] && qstrcmp(kMenu[i].Name, parent) == 0) return submenus[i];
    return ui_.PopupMenu1;
  };
  for (size_t i = 0; i < std::size(kMenu); ++i) {
    const TMenuItemDef& d = kMenu[i];
    QMenu* parent = menuOf(d.Parent);
    QAction* action = nullptr;
    if (d.Kind == K::Submenu) {
      submenus[i] = parent->addMenu(QString::fromUtf8(d.Caption));
      submenus[i]->setObjectName(QString::fromLatin1(d.Name));
      action = submenus[i]->menuAction();
    } else if (d.Kind == K::Separator) {
      action = parent->addSeparator();
    } else {
      action = parent->addAction(QString::fromUtf8(d.Caption));
      action->setCheckable(d.Kind == K::Checked);
      if (*d.Shortcut) {
        action->setShortcut(QKeySequence(QString::fromLatin1(d.Shortcut), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);  // the shortcut works while the window is active, menu closed
      }
      // An item without its command yet keeps its mark in line with the record.
      const THandler click = d.Click ? d.Click : d.Kind == K::Checked ? &TKCalc::SetCheckMarks : nullptr;
      if (click) connect(action, &QAction::triggered, this, [this, click] { (this->*click)(); });
    }
    action->setObjectName(QString::fromLatin1(d.Name));
    if (*d.Hint) {
      action->setToolTip(QString::fromUtf8(d.Hint));
      action->setStatusTip(QString::fromUtf8(d.Hint));
    }
  }
  connect(ui_.PopupMenu1, &QMenu::aboutToShow, this, &TKCalc::PopupMenu1Popup);
  // Paste is greyed out only in the menu opened over the focused log.
  connect(ui_.PopupMenu1, &QMenu::aboutToHide, this, [this] { MenuItem("N3")->setEnabled(true); });
}

void TKCalc::SetCheckMarks() {
  const TCalcSettings& s = links_.Settings;
  for (const TFlagMark& m : kFlagMarks) MenuItem(m.Name)->setChecked(s.*m.Flag != m.Inverse);
  CSCheck();
  SetConfMarks();
}

void TKCalc::CSCheck() {
  for (const TAnswerMark& m : kAnswerMarks) MenuItem(m.Name)->setChecked(links_.Settings.AnswerBase == m.Base);
}

void TKCalc::AdjustMenuBeforeOpening() {
  MenuItem("N3")->setEnabled(!ui_.ListBox1->hasFocus());
  const uint8_t base = links_.Settings.UserBase;
  MenuItem("UserBase")->setText(base != 0 ? QStringLiteral("Дополнительная (%1)").arg(base)
                                          : QStringLiteral("Дополнительная"));
}

}  // namespace kc
