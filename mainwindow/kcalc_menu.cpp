// SPDX-License-Identifier: GPL-3.0-or-later
// The pop-up menu PopupMenu1 as one table, built in one loop into menus and actions
// (the exclusive choices into radio groups), the check marks that mirror the options,
// and the adjustments made as it opens.
#include <array>

#include <QActionGroup>
#include <QCoreApplication>

#include "mainwindow/kcalc.h"
#include "mainwindow/log_view.h"
#include "mainwindow/menu_items.h"
#include "widgets/menu_keys.h"

namespace kc {

namespace {

using K = TItemKind;
using C = TChoice;
// Stands for the pop-up menu itself in the Parent column. It equals the number of rows, so no row
// can have it as its index, and it is also one past the end of the submenus array: CreateMenu has
// to test for it before using Parent as an index.
constexpr TMenuItem kTop = miCount;

// Rows appear in the menus in this order, and the position of a row is also its TMenuItem value. A
// submenu row has to stand above the rows that name it as Parent, because CreateMenu builds the
// menus in a single pass. Captions and hints are kept here as source strings and translated in
// RetranslateMenu, and an empty string, not a null pointer, means no shortcut or no hint.
constexpr TMenuItemDef kMenu[] = {
    {miN2, "N2", QT_TRANSLATE_NOOP("Menu", "&Вырезать"), "Ctrl+X", kTop, K::Command, &TKCalc::N2Click, ""},
    {miN1, "N1", QT_TRANSLATE_NOOP("Menu", "&Копировать"), "Ctrl+C", kTop, K::Command, &TKCalc::N1Click, ""},
    {miCopyAnswer1, "CopyAnswer1", QT_TRANSLATE_NOOP("Menu", "Копировать о&твет"), "Ctrl+Shift+C", kTop, K::Command, &TKCalc::CopyAnswer1Click,
     QT_TRANSLATE_NOOP("Menu", "Копирует ответ выделенной (или последней) строки лога в выбранном виде")},
    {miN3, "N3", QT_TRANSLATE_NOOP("Menu", "Вст&авить"), "Shift+Ins", kTop, K::Command, &TKCalc::N3Click, ""},
    {miN4, "N4", QT_TRANSLATE_NOOP("Menu", "&Удалить"), "Shift+Del", kTop, K::Command, &TKCalc::N4Click, ""},
    {miN5, "N5", "-", "", kTop, K::Separator, nullptr, ""},
    {miN17, "N17", QT_TRANSLATE_NOOP("Menu", "О&чистить лог"), "Ctrl+L", kTop, K::Command, &TKCalc::N17Click,
     QT_TRANSLATE_NOOP("Menu", "Очищает все содержимое лога. Не может быть отменен")},
    {miRecalc1, "Recalc1", QT_TRANSLATE_NOOP("Menu", "&Пересчитать с изменением"), "Ctrl+Enter; Ctrl+Return", kTop, K::Command,
     &TKCalc::Recalc1Click, QT_TRANSLATE_NOOP("Menu", "Заменяет выражение выделенной строки лога текстом поля ввода и вычисляет её и все следующие строки заново")},
    {miRecalcLog1, "RecalcLog1", QT_TRANSLATE_NOOP("Menu", "Пересчитать ло&г"), "", kTop, K::Command, &TKCalc::RecalcLog1Click,
     QT_TRANSLATE_NOOP("Menu", "Вычисляет заново все строки лога по порядку, начиная с первой")},
    {miUndoRecalc1, "UndoRecalc1", QT_TRANSLATE_NOOP("Menu", "От&менить пересчёт"), "", kTop, K::Command, &TKCalc::UndoRecalc1Click,
     QT_TRANSLATE_NOOP("Menu", "Возвращает лог, переменные и файлы сеанса к виду до последнего пересчёта, пока после него ничего не введено")},
    {miFind1, "Find1", QT_TRANSLATE_NOOP("Menu", "Найти в &логе"), "Ctrl+F", kTop, K::Command, &TKCalc::Find1Click, ""},
    {miN7, "N7", "-", "", kTop, K::Separator, nullptr, ""},
    {miN27, "N27", QT_TRANSLATE_NOOP("Menu", "&Файл"), "", kTop, K::Submenu, nullptr, ""},
    {miN30, "N30", QT_TRANSLATE_NOOP("Menu", "Загрузить &переменные"), "", miN27, K::Command, &TKCalc::N30Click, ""},
    {miN28, "N28", QT_TRANSLATE_NOOP("Menu", "&Сохранить переменные"), "", miN27, K::Command, &TKCalc::N28Click, ""},
    {miN29, "N29", QT_TRANSLATE_NOOP("Menu", "Сохранить переменные &как..."), "", miN27, K::Command, &TKCalc::N29Click, ""},
    {miN32, "N32", "-", "", miN27, K::Separator, nullptr, ""},
    {miN33, "N33", QT_TRANSLATE_NOOP("Menu", "&Загрузить лог"), "", miN27, K::Command, &TKCalc::N33Click, ""},
    {miN34, "N34", QT_TRANSLATE_NOOP("Menu", "Сохранить &лог"), "", miN27, K::Command, &TKCalc::N34Click, ""},
    {miN35, "N35", QT_TRANSLATE_NOOP("Menu", "Сохранить лог к&ак..."), "", miN27, K::Command, &TKCalc::N35Click, ""},
    {miN11, "N11", QT_TRANSLATE_NOOP("Menu", "&Настройки"), "", kTop, K::Submenu, nullptr, ""},
    {miN20, "N20", QT_TRANSLATE_NOOP("Menu", "&Шрифт"), "", miN11, K::Submenu, nullptr, ""},
    {miN21, "N21", QT_TRANSLATE_NOOP("Menu", "&Поля для ввода выражения"), "", miN20, K::Command, &TKCalc::N21Click, ""},
    {miN22, "N22", QT_TRANSLATE_NOOP("Menu", "&Лога"), "", miN20, K::Command, &TKCalc::N22Click, ""},
    {miN23, "N23", QT_TRANSLATE_NOOP("Menu", "&Цвет"), "", miN11, K::Submenu, nullptr, ""},
    {miN24, "N24", QT_TRANSLATE_NOOP("Menu", "&Поля для ввода выражения"), "", miN23, K::Command, &TKCalc::N24Click, ""},
    {miN26, "N26", QT_TRANSLATE_NOOP("Menu", "&Главного окна"), "", miN23, K::Command, &TKCalc::N26Click, ""},
    {miN25, "N25", QT_TRANSLATE_NOOP("Menu", "&Лога"), "", miN23, K::Command, &TKCalc::N25Click, ""},
    {miN36, "N36", QT_TRANSLATE_NOOP("Menu", "&Панели"), "", miN11, K::Submenu, nullptr, ""},
    {miN37, "N37", QT_TRANSLATE_NOOP("Menu", "Панель &кнопок"), "", miN36, K::Checked, &TKCalc::N37Click, ""},
    {miN38, "N38", QT_TRANSLATE_NOOP("Menu", "Панель &переменных"), "", miN36, K::Checked, &TKCalc::N38Click, ""},
    {miBitView1, "BitView1", QT_TRANSLATE_NOOP("Menu", "&Биты"), "", miN36, K::Checked, &TKCalc::BitView1Click, ""},
    {miN43, "N43", "-", "", miN36, K::Separator, nullptr, ""},
    {miN44, "N44", QT_TRANSLATE_NOOP("Menu", "&Выровнять"), "Ctrl+A", miN36, K::Command, &TKCalc::N44Click, ""},
    {miOnTop1, "OnTop1", QT_TRANSLATE_NOOP("Menu", "Поверх &других окон"), "", miN36, K::Checked, &TKCalc::OnTop1Click,
     QT_TRANSLATE_NOOP("Menu", "Главное окно и панели остаются поверх других окон")},
    {miN39, "N39", QT_TRANSLATE_NOOP("Menu", "&Ответ"), "", miN11, K::Submenu, nullptr, ""},
    {miBin1, "Bin1", "&Bin", "Ctrl+B", miN39, K::Checked, &TKCalc::Bin1Click, "", C::AnswerMode},
    {miOct1, "Oct1", "&Oct", "Ctrl+O", miN39, K::Checked, &TKCalc::Oct1Click, "", C::AnswerMode},
    {miDec1, "Dec1", "&Dec", "Ctrl+D", miN39, K::Checked, &TKCalc::Dec1Click, "", C::AnswerMode},
    {miHex1, "Hex1", "&Hex", "Ctrl+H", miN39, K::Checked, &TKCalc::Hex1Click, "", C::AnswerMode},
    {miAll1, "All1", QT_TRANSLATE_NOOP("Menu", "Вс&е"), "", miN39, K::Checked, &TKCalc::All1Click, "", C::AnswerMode},
    {miSep6, "Sep6", "-", "", miN39, K::Separator, nullptr, ""},
    {miUserBase, "UserBase", QT_TRANSLATE_NOOP("Menu", "&Дополнительная"), "", miN39, K::Checked, &TKCalc::UserBaseClick, "", C::AnswerMode},
    {miN41, "N41", QT_TRANSLATE_NOOP("Menu", "Выбрать до&полнительную"), "", miN39, K::Command, &TKCalc::N41Click, ""},
    {miSep7, "Sep7", "-", "", miN39, K::Separator, nullptr, ""},
    {miExactInt1, "ExactInt1", QT_TRANSLATE_NOOP("Menu", "&Точные целые"), "", miN39, K::Checked, &TKCalc::ExactInt1Click,
     QT_TRANSLATE_NOOP("Menu", "Целые ответы меньше 2^64 по модулю в других системах счисления - точно, по полному результату")},
    {miCopyStyle1, "CopyStyle1", QT_TRANSLATE_NOOP("Menu", "Вид ответа при &копировании"), "", miN39, K::Submenu, nullptr, ""},
    {miCopyShown1, "CopyShown1", QT_TRANSLATE_NOOP("Menu", "&Как показан"), "", miCopyStyle1, K::Checked, &TKCalc::CopyShown1Click, "",
     C::CopyStyle},
    {miCopyC1, "CopyC1", "&C", "", miCopyStyle1, K::Checked, &TKCalc::CopyC1Click, "", C::CopyStyle},
    {miCopyBasic1, "CopyBasic1", "&Basic", "", miCopyStyle1, K::Checked, &TKCalc::CopyBasic1Click, "", C::CopyStyle},
    {miCopyDigits1, "CopyDigits1", QT_TRANSLATE_NOOP("Menu", "&Только цифры"), "", miCopyStyle1, K::Checked, &TKCalc::CopyDigits1Click, "",
     C::CopyStyle},
    {miWord1, "Word1", QT_TRANSLATE_NOOP("Menu", "&Слово"), "", miN39, K::Submenu, nullptr,
     QT_TRANSLATE_NOOP("Menu", "Размер и знак слова для AND, OR, XOR, NOT, SHL, SHR, ROL, ROR и для ответов в других системах счисления. "
     "Без отметки - обычное: 32 бита со знаком, NOT - 64 бита, ответы со знаком минус")},
    {miWord8s1, "Word8s1", QT_TRANSLATE_NOOP("Menu", "8 &бит со знаком"), "", miWord1, K::Checked, &TKCalc::WordClick<1>, "", C::Word},
    {miWord8u1, "Word8u1", QT_TRANSLATE_NOOP("Menu", "8 бит б&ез знака"), "", miWord1, K::Checked, &TKCalc::WordClick<2>, "", C::Word},
    {miWord16s1, "Word16s1", QT_TRANSLATE_NOOP("Menu", "16 б&ит со знаком"), "", miWord1, K::Checked, &TKCalc::WordClick<3>, "", C::Word},
    {miWord16u1, "Word16u1", QT_TRANSLATE_NOOP("Menu", "16 бит без &знака"), "", miWord1, K::Checked, &TKCalc::WordClick<4>, "", C::Word},
    {miWord32s1, "Word32s1", QT_TRANSLATE_NOOP("Menu", "32 би&та со знаком"), "", miWord1, K::Checked, &TKCalc::WordClick<5>, "", C::Word},
    {miWord32u1, "Word32u1", QT_TRANSLATE_NOOP("Menu", "32 бит&а без знака"), "", miWord1, K::Checked, &TKCalc::WordClick<6>, "", C::Word},
    {miWord64s1, "Word64s1", QT_TRANSLATE_NOOP("Menu", "64 бита &со знаком"), "", miWord1, K::Checked, &TKCalc::WordClick<7>, "", C::Word},
    {miWord64u1, "Word64u1", QT_TRANSLATE_NOOP("Menu", "64 бита без зна&ка"), "", miWord1, K::Checked, &TKCalc::WordClick<8>, "", C::Word},
    {miGroupDigits1, "GroupDigits1", QT_TRANSLATE_NOOP("Menu", "&Группы цифр"), "", miN39, K::Checked, &TKCalc::GroupDigits1Click,
     QT_TRANSLATE_NOOP("Menu", "Цифры ответов в логе и панели переменных - группами по три (десятичные) и по четыре (двоичные, "
     "шестнадцатеричные); копирование и файлы - без разделителей")},
    {miN8, "N8", QT_TRANSLATE_NOOP("Menu", "По умолчанию &углы в..."), "", miN11, K::Submenu, nullptr, ""},
    {miN9, "N9", QT_TRANSLATE_NOOP("Menu", "&Градусы"), "Ctrl+G", miN8, K::Checked, &TKCalc::N9Click, "", C::AngleUnit},
    {miN10, "N10", QT_TRANSLATE_NOOP("Menu", "&Радианы"), "Ctrl+R", miN8, K::Checked, &TKCalc::N10Click, "", C::AngleUnit},
    {miN19, "N19", "-", "", miN11, K::Separator, nullptr, ""},
    {miN18, "N18", QT_TRANSLATE_NOOP("Menu", "Авто&выделие выражения"), "", miN11, K::Checked, &TKCalc::N18Click, ""},
    {miN31, "N31", QT_TRANSLATE_NOOP("Menu", "Цепо&чные вычисления"), "", miN11, K::Checked, &TKCalc::N31Click, ""},
    {miN42, "N42", QT_TRANSLATE_NOOP("Menu", "Ответ в &заголовке"), "", miN11, K::Checked, &TKCalc::N42Click, ""},
    {miN12, "N12", QT_TRANSLATE_NOOP("Menu", "Автовыбор по&ля ввода"), "", miN11, K::Checked, &TKCalc::N12Click, ""},
    {miN13, "N13", QT_TRANSLATE_NOOP("Menu", "&Автосохранение настроек"), "", miN11, K::Checked, &TKCalc::N13Click, ""},
    {miKeepSession1, "KeepSession1", QT_TRANSLATE_NOOP("Menu", "Сохранять ло&г и переменные"), "", miN11, K::Checked,
     &TKCalc::KeepSession1Click, QT_TRANSLATE_NOOP("Menu", "Лог и переменные сохраняются при каждом изменении и восстанавливаются при запуске")},
    {miLanguage1, "Language1", QT_TRANSLATE_NOOP("Menu", "&Язык"), "", miN11, K::Submenu, nullptr, ""},
    {miLanguageSystem1, "LanguageSystem1", QT_TRANSLATE_NOOP("Menu", "Как в &системе"), "", miLanguage1, K::Checked, &TKCalc::LanguageClick<0>, "",
     C::Language},
    {miLanguageRu1, "LanguageRu1", QT_TRANSLATE_NOOP("Menu", "&Русский"), "", miLanguage1, K::Checked, &TKCalc::LanguageClick<1>, "", C::Language},
    {miLanguageEn1, "LanguageEn1", "&English", "", miLanguage1, K::Checked, &TKCalc::LanguageClick<2>, "", C::Language},
    {miN6, "N6", "-", "", miN11, K::Separator, nullptr, ""},
    {miC1, "C1", QT_TRANSLATE_NOOP("Menu", "Cохранить &настройки"), "", miN11, K::Command, &TKCalc::C1Click, ""},
    {miN40, "N40", QT_TRANSLATE_NOOP("Menu", "С&бросить настройки"), "", miN11, K::Command, &TKCalc::N40Click, ""},
    {miN14, "N14", "-", "", kTop, K::Separator, nullptr, ""},
    {miN15, "N15", QT_TRANSLATE_NOOP("Menu", "&Справка"), "F1", kTop, K::Command, &TKCalc::N15Click, ""},
    {miN16, "N16", QT_TRANSLATE_NOOP("Menu", "&О программе"), "", kTop, K::Command, &TKCalc::N16Click, ""},
    {miSep8, "Sep8", "-", "", kTop, K::Separator, nullptr, ""},
    {miQuit1, "Quit1", QT_TRANSLATE_NOOP("Menu", "Вы&ход"), "Ctrl+Q", kTop, K::Command, &TKCalc::Quit1Click, ""},
};
// A new TMenuItem value without a row here, or a row without a value, stops the build. Together
// with the order check below, this means CreateMenu fills the MenuItems entry of every item.
static_assert(std::size(kMenu) == miCount);

// Evaluated at compile time. The order matters because CreateMenu stores a submenu under its row
// index but looks it up by the Parent value, and AdjustMenuBeforeOpening reads kMenu[miUserBase]
// directly. If the first two rows were swapped, row 0 would hold the item whose value is 1 and the
// build would stop.
constexpr bool RowsInItemOrder() {
  for (size_t i = 0; i < std::size(kMenu); ++i)
    if (kMenu[i].Item != i) return false;
  return true;
}
static_assert(RowsInItemOrder(), "one row per menu item, in the order of TMenuItem");

// Option items whose check mark mirrors a flag of the record (Inverse: mark when off).
struct TFlagMark {
  TMenuItem Item;
  // A pointer to member, so one loop in SetCheckMarks can read any bool of the settings record.
  bool TCalcSettings::*Flag;
  // Lets two items share one flag: miN9 and miN10 both read AnglesInDegrees, and exactly one of
  // them is marked whatever its value.
  bool Inverse;
};
// Holds only the marks that follow a bool of TCalcSettings. The answer modes follow a number and
// are set by CSCheck, and the bit view's mark is set by SetAllMarks, so neither belongs here.
constexpr TFlagMark kFlagMarks[] = {
    {miN12, &TCalcSettings::AutoFocusInput, false},  {miN13, &TCalcSettings::AutoSaveSettings, false},
    {miN10, &TCalcSettings::AnglesInDegrees, true},  {miN9, &TCalcSettings::AnglesInDegrees, false},
    {miN18, &TCalcSettings::AutoSelectExpr, false},  {miN31, &TCalcSettings::ChainCalc, false},
    {miN42, &TCalcSettings::AnswerInTitle, false},   {miN38, &TCalcSettings::ShowVarPanel, false},
    {miN37, &TCalcSettings::ShowButtonPanel, false},
};

// Answer-mode items and the AnswerBase each one stands for.
struct TAnswerMark {
  TMenuItem Item;
  // Compared with AnswerBase for equality only; it is not the number base itself, as miHex1 has 3
  // here.
  uint8_t Base;
};
// The values do not follow the menu order: miAll1 stands above miUserBase in the menu, yet has 5
// against 4. Each value occurs once, so at most one item matches, and an AnswerBase above 5 would
// leave the whole group unmarked.
constexpr TAnswerMark kAnswerMarks[] = {
    {miOct1, 1}, {miBin1, 0}, {miHex1, 3}, {miDec1, 2}, {miAll1, 5}, {miUserBase, 4},
};

}  // namespace

// A view of the constant table, valid for the life of the program. The captions and hints seen
// through it are the untranslated source strings.
std::span<const TMenuItemDef> MenuTable() { return kMenu; }

// Makes one action per row, hangs it under its parent and records it in MenuItems, then lets
// RetranslateMenu fill in the texts. It has to run before the methods that set marks, texts or
// enabled states, since those reach the actions through MenuItem. It sets no check marks itself.
void TKCalc::CreateMenu() {
  ui_.PopupMenu1 = new TMenu(this);
  ui_.PopupMenu1->setObjectName("PopupMenu1");
  // QMenu does not show the tooltips of its actions unless told to, so without this the hints set
  // in RetranslateMenu would not pop up here.
  ui_.PopupMenu1->setToolTipsVisible(true);
  // Indexed by TMenuItem; only the entries of Submenu rows are ever filled, the others stay null.
  std::array<QMenu*, miCount> submenus{};
  std::array<QActionGroup*, size_t(TChoice::Count)> choices{};
  for (size_t i = 0; i < std::size(kMenu); ++i) {
    const TMenuItemDef& d = kMenu[i];
    // Works only if the parent's row has already been passed: miN30 finds its menu because the row
    // of miN27 comes earlier. A child placed above its submenu, or under an item that is not a
    // submenu, would get a null parent here, and the compile-time checks do not cover that.
    QMenu* parent = d.Parent == kTop ? ui_.PopupMenu1 : submenus[d.Parent];
    QAction* action = nullptr;
    if (d.Kind == K::Submenu) {
      submenus[i] = new TMenu(QString(), parent);
      submenus[i]->setObjectName(QString::fromLatin1(d.Name));
      // addMenu returns the submenu's own action, so the caption later set on that action becomes
      // the submenu's title, and submenus need no separate path in RetranslateMenu.
      action = parent->addMenu(submenus[i]);
    } else if (d.Kind == K::Separator) {
      // Separators are recorded in MenuItems too, which keeps the indexes free of gaps.
      action = parent->addSeparator();
    } else {
      action = parent->addAction(QString());
      action->setCheckable(d.Kind == K::Checked);
      if (*d.Shortcut) {
        // The list is split at "; ", so "Ctrl+Enter; Ctrl+Return" gives two shortcuts: in Qt,
        // Enter is the keypad key and Return the main one. PortableText keeps the key names in the
        // table independent of the interface language.
        action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(d.Shortcut), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);  // the shortcut works while the window is active, menu closed
      }
      // An exclusive choice shows radio marks: one item of its group at a time.
      if (d.Choice != C::None) {
        // A reference into the array, so the group made for the first row of a choice is found
        // again by the later ones; the eight Word rows end up in one group. QActionGroup is
        // exclusive by default: clicking the marked item leaves its mark on but still emits
        // triggered, so its handler runs again.
        QActionGroup*& group = choices[size_t(d.Choice)];
        if (!group) group = new QActionGroup(this);
        group->addAction(action);
      }
      // An item without its command yet keeps its mark in line with the record.
      const TMenuHandler click = d.Click ? d.Click : d.Kind == K::Checked ? &TKCalc::SetCheckMarks : nullptr;
      // While a recalculation runs every command but "Выход" is refused (the item's own mark
      // set back); "Выход" closes the window, which stops the recalculation.
      if (click)
        connect(action, &QAction::triggered, this, [this, click, quit = d.Item == miQuit1] {
          // Qt flips a checkable item before it emits triggered, so by now a refused item already
          // shows the wrong state. SetAllMarks is used rather than SetCheckMarks because the
          // latter leaves out the bit view's mark.
          if (!quit && RefusedWhileBusy()) return SetAllMarks();
          (this->*click)();
        });
    }
    action->setObjectName(QString::fromLatin1(d.Name));
    ui_.MenuItems[d.Item] = action;
  }
  // Has to follow the loop, as it fetches the action of every row that is not a separator. Until
  // then the actions and submenus have empty texts.
  RetranslateMenu();
  connect(ui_.PopupMenu1, &QMenu::aboutToShow, this, &TKCalc::PopupMenu1Popup);
  // Paste is greyed out only in the menu opened over the focused log.
  connect(ui_.PopupMenu1, &QMenu::aboutToHide, this, [this] { MenuItem(miN3).setEnabled(true); });
}

// Starts from the source strings in the table each time, so it can be repeated after a change of
// language. It also puts back the plain caption of miUserBase, without the number that
// AdjustMenuBeforeOpening appends.
void TKCalc::RetranslateMenu() {
  for (const TMenuItemDef& d : kMenu) {
    // The "-" of a separator row is only a placeholder and must not become a visible text.
    if (d.Kind == K::Separator) continue;
    QAction& action = MenuItem(d.Item);
    // The context "Menu" has to match the one in the table's QT_TRANSLATE_NOOP marks, or the
    // lookup finds nothing and the source text is shown. Captions without the mark, such as
    // "&Hex", come back unchanged in the same way.
    action.setText(QCoreApplication::translate("Menu", d.Caption));
    if (*d.Hint) {
      const QString hint = QCoreApplication::translate("Menu", d.Hint);
      action.setToolTip(hint);
      action.setStatusTip(hint);
    }
  }
}

// Copies the record to the marks, never the other way. setChecked emits toggled but not triggered,
// so no command runs as a result and this may be called at any time after CreateMenu.
void TKCalc::SetCheckMarks() {
  const TCalcSettings& s = links_.Settings;
  // With AnglesInDegrees true, miN9 gets true != false, which is marked, and miN10 gets true !=
  // true, which is not; with the flag false the two change places.
  for (const TFlagMark& m : kFlagMarks) MenuItem(m.Item).setChecked(s.*m.Flag != m.Inverse);
  CSCheck();
  SetConfMarks();
}

// The bit view's state lives in the view object and not in the settings record, hence the extra
// step. With no bit view its mark is left as it is.
void TKCalc::SetAllMarks() {
  SetCheckMarks();
  if (links_.BitView) MenuItem(miBitView1).setChecked(links_.BitView->Shown());
}

// Sets every answer-mode item, not just the matching one, so a stale mark is cleared even when no
// value matches. AnswerBase 3 marks miHex1 and unmarks the other five.
void TKCalc::CSCheck() {
  for (const TAnswerMark& m : kAnswerMarks) MenuItem(m.Item).setChecked(links_.Settings.AnswerBase == m.Base);
}

void TKCalc::AdjustMenuBeforeOpening() {
  // A disabled action does not answer its shortcut either, so Shift+Ins would stay dead after the
  // menu closed if the aboutToHide handler in CreateMenu did not enable the item again.
  MenuItem(miN3).setEnabled(!ui_.ListBox1->hasFocus());
  const uint8_t base = links_.Settings.UserBase;
  // Taken from the table and not from the action's present text; otherwise each opening would
  // append another number to the last one.
  const QString caption = QCoreApplication::translate("Menu", kMenu[miUserBase].Caption);
  // A UserBase of 7 adds " (7)" to the caption, while 0 shows the caption alone.
  MenuItem(miUserBase).setText(base != 0 ? caption + QStringLiteral(" (%1)").arg(base) : caption);
}

}  // namespace kc
