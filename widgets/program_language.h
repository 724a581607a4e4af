// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the windows: the program's own translation (built from
// translations/*.ts into .qm and embedded) and the toolkit's Russian texts, switched
// together with the language of the plain C++ parts. Switching sends every widget a
// LanguageChange event, on which the windows set their texts again.
#pragma once

#include <functional>

#include "lang/language.h"

class QWidget;

namespace kc {

// Makes lang the language of every text from now on: the translators of the previous
// language are removed and lang's installed: for Russian, the source language, only the
// toolkit's Russian translation of the standard dialogs ("qtbase_ru" from Qt's
// translations folder); for English only the program's. False when a translation lang
// needs could not be loaded (without the toolkit's, its dialogs speak English).
bool SetProgramLanguage(TLanguage lang);

// Calls texts now, and again each time widget is told that the language changed: the
// place where a window sets its translated texts.
void KeepTranslated(QWidget* widget, std::function<void()> texts);

}  // namespace kc
