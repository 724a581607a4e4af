// SPDX-License-Identifier: GPL-3.0-or-later
// A phrase with a count in it, in the Russian form the count takes: one form for 1, 21,
// 31, ... (not 11), one for 2-4, 22-24, ... (not 12-14), one for the rest.
#pragma once

#include <QString>

namespace kc {

struct TCountForms {
  const char* One;   // "%1 строка изменилась"
  const char* Few;   // "%1 строки изменились"
  const char* Many;  // "%1 строк изменилось"
};

// The phrase of forms for n, with n in place of "%1".
QString CountedText(const TCountForms& forms, int n);

}  // namespace kc
