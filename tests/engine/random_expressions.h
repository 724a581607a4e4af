// SPDX-License-Identifier: GPL-3.0-or-later
// Random expressions for comparing two builds of the engine line by line: every
// operator, function and literal form, both letter cases, blanks, declarations and
// assignments, and a share of faulty texts (unknown characters and names, brackets
// left open, misplaced tokens). The generator is its own arithmetic over a 64-bit
// state, so a seed gives the same expressions with any standard library.
#pragma once

#include <cstdint>
#include <string>

namespace kc::test {

// Builds pseudo-random calculator texts, one per call of Next, which chooses between a
// declaration, an assignment and a bare expression. Expression and Operand call each other and
// append to one string, passing a depth that grows until only plain operands are left. Each choice
// is drawn through Below from the single counter in state_, so adding, removing or reordering a
// draw changes what a seed yields from there on. Nothing here caps the length of a text.
class RandomExpressions {
 public:
  explicit RandomExpressions(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

  // The next expression.
  std::string Next() {
    std::string s;
    // Of 100 values, 0 to 2 give a declaration of one to three names, 3 to 14 an assignment and
    // the rest a bare expression. A declaration returns early and is never damaged.
    const unsigned kind = Below(100);
    if (kind < 3) {
      s = "dim " + Name();
      for (unsigned n = Below(3); n > 0; --n) s += ", " + Name();
      return s;
    }
    if (kind < 15) s = Name() + Blank() + "=" + Blank();
    Expression(s, 0);
    if (Below(10) == 0) Damage(s);
    return s;
  }

 private:
  uint64_t state_;

  uint64_t Bits() {  // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  unsigned Below(unsigned n) { return static_cast<unsigned>(Bits() % n); }
  template <size_t N>
  const char* Pick(const char* const (&list)[N]) { return list[Below(N)]; }

  std::string Blank() { return Below(6) == 0 ? " " : ""; }

  std::string Cased(std::string s) {
    // The draw comes last in the condition, so only capital letters use one, and the bytes of the
    // Cyrillic names pass unchanged.
    for (char& c : s)
      if (c >= 'A' && c <= 'Z' && Below(2)) c = static_cast<char>(c + 32);
    return s;
  }

  std::string Name() {
    static const char* const kNames[] = {"RATE", "X", "A", "B", "Q1", "TOTAL", "N_2", "Z"};
    const unsigned k = Below(40);
    if (k == 0) return "\xC6\xE8\xEB";  // a Cyrillic name (Windows-1251), declared
    if (k == 1) return Cased(Pick({"E", "UNKNOWN", "\xE6\xF3\xEA"}));  // never declared
    return Cased(Pick(kNames));
  }

  std::string Digits(unsigned n) {
    std::string d;
    for (unsigned i = 0; i < n; ++i) d += static_cast<char>('0' + Below(10));
    return d;
  }

  std::string Number() {
    switch (Below(12)) {
      case 0: return Digits(1 + Below(3));
      case 1: return Digits(1 + Below(6)) + "." + Digits(1 + Below(6));
      case 2: return Digits(1 + Below(2)) + "." + Digits(1 + Below(20));
      case 3: return Digits(1 + Below(25));
      case 4: return Digits(1 + Below(3)) + (Below(2) ? "E" : "e") + (Below(2) ? "-" : "") + Digits(1 + Below(3));
      case 5: return Digits(1 + Below(2)) + "." + Digits(Below(4)) + "E+" + Digits(1 + Below(2));
      case 6: return "&H" + std::string(Below(2) ? "FF" : "7fffffff").substr(0, 1 + Below(8));
      case 7: return "&B" + std::string("1011001110001111").substr(0, 1 + Below(16));
      case 8: return "&O" + Digits(1 + Below(5)).substr(0, 5);
      case 9: return Pick({"0.5", "1000", "0.1", "2.5", "1E-4950", "1E4940", "3.14159", "0"});
      case 10: return Pick({"&U12", "&Q1", "&H", "&HG", ".5", "1.", "1E", "2E+X"});
      default: return Digits(1 + Below(4)) + "." + Digits(1 + Below(3));
    }
  }

  void Operand(std::string& s, int depth) {
    static const char* const kFunctions[] = {"ABS", "SQR", "INT", "SIN", "COS", "TAN", "CTG", "ARCTAN",
                                             "EXP", "RAD", "DEG", "LN", "LG", "LOG2", "ARCSIN", "ARCCOS",
                                             "ARCCTG", "SH", "CH", "TH", "CTH"};
    // Beyond depth 2 only k from 0 to 2 is possible, a number, a name or a constant, which ends
    // the recursion.
    const unsigned k = Below(depth > 2 ? 3 : 10);
    if (k < 2) { s += Number(); return; }
    if (k == 2) { s += Below(3) ? Name() : Cased(Pick({"PI", "RND"})); return; }
    if (k < 5) { s += "("; Expression(s, depth + 1); s += ")"; return; }
    // The sign passes depth + 1 as well, or a chain of signs would have no fixed limit.
    if (k < 7) { s += Pick({"-", "+", "NOT ", "- -"}); Operand(s, depth + 1); return; }
    s += Cased(Pick(kFunctions)) + Blank() + "(";
    Expression(s, depth + 1);
    s += ")";
  }

  void Expression(std::string& s, int depth) {
    // The four basic operators are listed twice and so drawn twice as often. The word operators
    // carry their own spaces, because Blank is mostly empty and they would run into neighbouring
    // names.
    static const char* const kOperators[] = {"+", "-", "*", "/", "\\", "^", ">", "<", "<>", ">=", "<=", "=",
                                             "+", "-", "*", "/", " AND ", " OR ", " XOR ", " SHL ", " SHR ",
                                             " MOD ", " ROL ", " ROR "};
    Operand(s, depth);
    for (unsigned n = Below(depth > 1 ? 2 : 4); n > 0; --n) {
      s += Blank() + Cased(Pick(kOperators)) + Blank();
      Operand(s, depth + 1);
    }
  }

  void Damage(std::string& s) {
    static const char* const kBits[] = {"#", ")", "(", ",", "$", "\xE6", "1..2", "SIN", "+", "DIM", "\x01"};
    const size_t at = Below(static_cast<unsigned>(s.size() + 1));
    // at may equal the size, which suits insert but not erase, so erase falls back to the last
    // character. An empty text can only gain a token.
    if (Below(3) == 0 && !s.empty()) s.erase(at < s.size() ? at : s.size() - 1, 1);
    else s.insert(at, Pick(kBits));
  }
};

}  // namespace kc::test
