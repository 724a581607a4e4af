// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's entry: start-up, CalcExpression and the accessors for the other parts.
#include <cstring>
#include <ctime>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core.h"

namespace kc {

namespace {

// Single-byte upper-casing in Windows-1251: a..z and а..я; everything else stays. As
// arithmetic, not a table, so that the compiler upper-cases many characters at a time.
constexpr char UpperCp1251(unsigned char ch) {
  const bool lower = static_cast<unsigned char>(ch - 'a') < 26u || ch >= 0xE0;
  return static_cast<char>(ch - (lower ? 0x20 : 0));
}
static_assert(UpperCp1251('z') == 'Z' && UpperCp1251('{') == '{' && UpperCp1251(0xE0) == char(0xC0) &&
              UpperCp1251(0xDF) == char(0xDF) && UpperCp1251('`') == '`');

#if defined(__SSE2__)
// UpperCp1251 of 16 characters at once.
__m128i Upper16(__m128i v) {
  // v - 'a' in 0..25 (as a signed comparison after moving 'a' to -128), or v >= 0xE0.
  const __m128i latin = _mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(char(0x80 - 'a'))), _mm_set1_epi8(char(0x80 + 26)));
  const __m128i cyrillic = _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(char(0xE0))), v);
  return _mm_sub_epi8(v, _mm_and_si128(_mm_or_si128(latin, cyrillic), _mm_set1_epi8(0x20)));
}
#endif

// Upper-cases n <= 255 characters of text into out, which has room for 259 characters
// (what is written beyond the n-th is left to the caller to overwrite or ignore). Whole
// blocks of 16, then the rest as two blocks of 8 or 4 that may overlap (each character
// is upper-cased once or twice, to the same result), never reading beyond the text.
void UpperCopy(const char* text, size_t n, char* out) {
#if defined(__SSE2__)
  size_t i = 0;
  for (; i + 16 <= n; i += 16)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     Upper16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i))));
  const size_t rest = n - i;
  if (rest >= 8) {
    const size_t last = n - 8;
    const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text + i));
    const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text + last));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), Upper16(a));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + last), Upper16(b));
  } else if (rest >= 4) {
    uint32_t a, b;
    std::memcpy(&a, text + i, 4);
    std::memcpy(&b, text + n - 4, 4);
    a = static_cast<uint32_t>(_mm_cvtsi128_si32(Upper16(_mm_cvtsi32_si128(static_cast<int>(a)))));
    b = static_cast<uint32_t>(_mm_cvtsi128_si32(Upper16(_mm_cvtsi32_si128(static_cast<int>(b)))));
    std::memcpy(out + i, &a, 4);
    std::memcpy(out + n - 4, &b, 4);
  } else if (i >= 4) {  // after whole blocks: the last four characters again
    uint32_t a;
    std::memcpy(&a, text + n - 4, 4);
    a = static_cast<uint32_t>(_mm_cvtsi128_si32(Upper16(_mm_cvtsi32_si128(static_cast<int>(a)))));
    std::memcpy(out + n - 4, &a, 4);
  } else if (n != 0) {  // one to three characters, gathered into one word (out has room for four)
    uint32_t a = static_cast<unsigned char>(text[0]);
    if (n > 1) a |= uint32_t(static_cast<unsigned char>(text[1])) << 8;
    if (n > 2) a |= uint32_t(static_cast<unsigned char>(text[2])) << 16;
    a = static_cast<uint32_t>(_mm_cvtsi128_si32(Upper16(_mm_cvtsi32_si128(static_cast<int>(a)))));
    std::memcpy(out, &a, 4);
  }
#else
  for (size_t i = 0; i < n; ++i) out[i] = UpperCp1251(static_cast<unsigned char>(text[i]));
#endif
}

}  // namespace

TCalcEngine::TCalcEngine() : WorkingRecord{} { ::new (static_cast<void*>(WorkingRecord.Bytes)) TCalcCore(); }

void EngineInit(TCalcEngine& e) {
  e.VarCount = 0;
  CoreOf(e).CommittedVarCount = 0;
  CoreOf(e).UserBase = 0;
  CoreOf(e).AnglesInDegrees = true;
  e.CalcStatus = stOk;
  e.ResultText.Clear();
}

void CalcExpression(TCalcEngine& e, std::string_view text, bool anglesInDegrees) {
  TCalcCore& c = CoreOf(e);
  c.AnglesInDegrees = anglesInDegrees;
  const size_t n = text.size() < size_t(kTextMax) ? text.size() : size_t(kTextMax);
  static_assert(sizeof c.Text >= 1 + 259, "room for UpperCopy");
  UpperCopy(text.data(), n, c.Text + 1);
  c.Text[n + 1] = kEndMarker;
  ParseExpression(e);
}

bool ResultValue(const TCalcEngine& e, Real& out) {
  const TCalcCore& c = CoreOf(e);
  // An answer leaves its value alone on the operand stack.
  if (e.CalcStatus != stOk || c.StackTop != 0 || c.OpStack[0].Ref >= kPoolSize) return false;
  out = c.NumberPool[c.OpStack[0].Ref];
  return true;
}

uint16_t GetVarCount(const TCalcEngine& e) { return e.VarCount; }

void SetVarCount(TCalcEngine& e, uint16_t count) {
  if (count > kVarMax) count = kVarMax;
  e.VarCount = count;
  CoreOf(e).CommittedVarCount = count;
}

void SetUserBase(TCalcEngine& e, uint16_t base) { CoreOf(e).UserBase = base; }

void SetWordSize(TCalcEngine& e, TWordSize word) { e.Word = word; }

uint32_t SystemClockMs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  const uint64_t ms = static_cast<uint64_t>(ts.tv_sec % 86400) * 1000u + static_cast<uint64_t>(ts.tv_nsec / 1000000);
  return static_cast<uint32_t>(ms);
}

}  // namespace kc
