// SPDX-License-Identifier: GPL-3.0-or-later
// Names as the parser reads them: every name of the vocabulary and its near misses, and
// variables as a loaded variables file leaves them (any bytes after a name's length,
// lengths beyond the longest name, names that share a beginning, a name twice).
#include <cstring>
#include <string>

#include "engine/core.h"
#include "tests/engine/engine_fixture.h"

namespace kc::test {
namespace {

bool IsFunction(const std::string& name) {
  for (const auto& f : Functions)
    if (f.Name == name) return true;
  return false;
}

bool IsVocabulary(const std::string& name) {
  if (IsFunction(name) || name == "NOT" || name == "DIM") return true;
  for (const auto& w : WordOps)
    if (w.Name == name) return true;
  return false;
}

// Every function is called by its name, and a name one character longer or shorter than
// a name of the vocabulary is unknown unless it is itself one.
TEST(Names, VocabularyAndNearMisses) {
  EngineTest t;
  for (const auto& f : Functions) {
    const std::string name(f.Name);
    const uint16_t s = t.Calc(name + (f.ArgCount ? "(0.5)" : ""));
    EXPECT_TRUE(s == stOk || s == stLogOfNonPositive) << name << " gave " << s;
  }
  std::vector<std::string> names;
  for (const auto& f : Functions) names.emplace_back(f.Name);
  for (const auto& w : WordOps) names.emplace_back(w.Name);
  names.insert(names.end(), {"NOT", "DIM"});
  for (const std::string& name : names) {
    for (const std::string& miss : {name + "Q", name + "2", name.substr(0, name.size() - 1), "Q" + name, name + name}) {
      if (miss.empty() || IsVocabulary(miss)) continue;
      EXPECT_EQ(t.Calc(miss + "(1)"), stUnknownIdent) << miss;
      EXPECT_EQ(t.Calc("1 " + miss + " 2"), stUnknownIdent) << miss;
    }
  }
  EXPECT_EQ(t.Calc("6 xor 3 shl 1"), stOk);
  EXPECT_EQ(t.Result(), "0");
  EXPECT_EQ(t.Calc("not 0 and 5"), stOk);
  EXPECT_EQ(t.Result(), "5");
}

// Sets variable i to name (its length byte may say more than the name holds) and value,
// with other bytes after the name.
void SetVariable(TCalcEngine& e, int i, const std::string& name, Real value, int nameLen = -1) {
  TVariable& v = e.VarTable[i];
  std::memset(v.Name, 'Q', sizeof v.Name);
  std::memcpy(v.Name, name.data(), name.size() < sizeof v.Name ? name.size() : sizeof v.Name);
  v.NameLen = static_cast<uint8_t>(nameLen >= 0 ? nameLen : int(name.size()));
  v.Value = value;
}

TEST(Names, VariablesAsAFileLeavesThem) {
  EngineTest t;
  TCalcEngine& e = t.E();
  const std::string forty(40, 'W');
  SetVariable(e, 1, "AB", 1);
  SetVariable(e, 2, "ABC", 2);
  SetVariable(e, 3, "A", 3);
  SetVariable(e, 4, "ABCDEFGH", 4);    // eight characters: one word
  SetVariable(e, 5, "ABCDEFGHI", 5);   // nine
  SetVariable(e, 6, forty, 6, 200);    // a length beyond the longest name reads as 40
  SetVariable(e, 7, "AB", 7);          // the same name again: the first one counts
  SetVariable(e, 8, "LN", 8);          // a variable named like a function
  SetVariable(e, 9, "AQ", 9, 1);       // "A" with a byte after it
  SetVariable(e, 10, "ZZ", 10);
  SetVarCount(e, 10);
  const struct {
    std::string text;
    uint16_t status;
    const char* result;
  } cases[] = {
      {"AB", stOk, "1"},        {"ABC", stOk, "2"},       {"A", stOk, "3"},          {"ABCDEFGH", stOk, "4"},
      {"ABCDEFGHI", stOk, "5"}, {forty, stOk, "6"},       {"ABCD", stUnknownIdent, ""}, {"ABCDEFG", stUnknownIdent, ""},
      {"ABCDEFGHQ", stUnknownIdent, ""}, {forty.substr(1), stUnknownIdent, ""}, {"AQ", stUnknownIdent, ""},
      {"LN", stOk, "8"},        {"LN(1)", stOk, "0"},     {"ZZ", stOk, "10"},        {"ab+abc*zz", stOk, "21"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(t.Calc(c.text), c.status) << c.text;
    if (c.status == stOk) {
      EXPECT_EQ(t.Result(), c.result) << c.text;
    }
  }
  EXPECT_EQ(t.Calc("ZZ=4"), stAssigned);
  EXPECT_EQ(e.VarTable[10].Value, 4);
  SetVarCount(e, 9);
  EXPECT_EQ(t.Calc("ZZ"), stUnknownIdent) << "only the first VarCount entries are variables";
}

}  // namespace
}  // namespace kc::test
