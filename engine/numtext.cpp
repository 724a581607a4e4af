// Value <-> decimal text.
#include "numtext.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace kc {

namespace {

locale_t CLocale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

}  // namespace

Decimal18 ToDecimal18(Real v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(v));
  uint64_t digits = 0;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits = digits * 10 + uint64_t(*p - '0');
  int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  return {digits, exponent};
}

void NumberText(Real v, ShortString& out) {
  out.Clear();
  if (std::isnan(v)) { out.Assign("NAN"); return; }
  if (std::isinf(v)) { out.Assign("INF"); return; }
  if (v == 0 || std::fpclassify(v) == FP_SUBNORMAL) { out.Assign("0"); return; }

  Decimal18 d = ToDecimal18(v);
  uint64_t n15 = d.Digits / 1000;
  if (d.Digits % 1000 >= 500) ++n15;
  int x = d.Exponent;
  if (n15 >= 1000000000000000ull) { n15 /= 10; ++x; }
  char digits[16];
  int n = 15;
  for (int i = 14; i >= 0; --i) { digits[i] = char('0' + n15 % 10); n15 /= 10; }
  while (n > 1 && digits[n - 1] == '0') --n;
  const int E = x + 1;  // magnitude 0.d1d2... * 10^E

  if (v < 0) out.Append('-');
  if (E >= -3 && E <= 15) {
    if (E <= 0) {
      out.Append("0.");
      for (int i = 0; i < -E; ++i) out.Append('0');
      out.Append(std::string_view(digits, n));
    } else {
      for (int i = 0; i < E; ++i) out.Append(i < n ? digits[i] : '0');
      if (n > E) {
        out.Append('.');
        out.Append(std::string_view(digits + E, n - E));
      }
    }
  } else {
    out.Append(digits[0]);
    if (n > 1) {
      out.Append('.');
      out.Append(std::string_view(digits + 1, n - 1));
    }
    out.Append('E');
    int e = E - 1;
    if (e < 0) { out.Append('-'); e = -e; }
    char eb[8];
    int k = 0;
    do { eb[k++] = char('0' + e % 10); e /= 10; } while (e);
    while (k) out.Append(eb[--k]);
  }
}

Real DecimalToReal(const char* first, const char* last) {
  char buf[kShortMax + 1];
  size_t n = size_t(last - first) < sizeof buf - 1 ? size_t(last - first) : sizeof buf - 1;
  std::memcpy(buf, first, n);
  buf[n] = 0;
  return strtold_l(buf, nullptr, CLocale());
}

bool ReadNumberText(std::string_view text, Real& out) {
  if (text == "INF") { out = HUGE_VALL; return true; }
  if (text == "NAN") { out = NAN; return true; }
  char buf[kShortMax + 1];
  if (text.empty() || text.size() > kShortMax) return false;
  size_t i = 0;
  if (text[0] == '-') ++i;
  bool digit = false, point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') digit = true;
    else if (c == '.' && !point) point = true;
    else break;
  }
  if (!digit) return false;
  if (i < text.size()) {
    if (text[i] != 'E') return false;
    ++i;
    if (i < text.size() && text[i] == '-') ++i;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
      if (text[i] < '0' || text[i] > '9') return false;
  }
  std::memcpy(buf, text.data(), text.size());
  buf[text.size()] = 0;
  out = strtold_l(buf, nullptr, CLocale());
  return true;
}

}  // namespace kc
