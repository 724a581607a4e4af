// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's own texts in Russian: the buttons and labels of the standard file, font,
// colour and question dialogs, from the translation Qt installs for itself.
#pragma once

class QCoreApplication;

namespace kc {

// Loads Qt's Russian translation ("qtbase_ru" from Qt's translations folder) into app;
// false when it is not installed (the dialogs then speak English).
bool InstallToolkitTranslation(QCoreApplication& app);

}  // namespace kc
