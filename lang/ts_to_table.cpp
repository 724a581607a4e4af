// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: turns Qt Linguist files (.ts) into constant C++ tables for the parts of the
// program without Qt: every text once in one character array, the rows offsets into it. Usage: ts_to_table OUTPUT.inc FILE.ts ...
// Each file gives one language (its TS element's "language" attribute); a message counts
// when it has a finished, non-plural translation. The rows of a language are sorted by
// context, then source text, bytewise, for a binary search.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row {
  std::string Context, Source, Translation;
};

struct Language {
  std::string Code;
  std::vector<Row> Rows;
};

[[noreturn]] void Fail(const std::string& file, const std::string& what) {
  std::fprintf(stderr, "ts_to_table: %s: %s\n", file.c_str(), what.c_str());
  std::exit(1);
}

void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// XML character data with its entity and character references resolved.
std::string Unescape(const std::string& file, std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out += s[i];
      continue;
    }
    const size_t end = s.find(';', i);
    if (end == std::string_view::npos) Fail(file, "an unterminated reference");
    const std::string_view name = s.substr(i + 1, end - i - 1);
    if (name == "amp") out += '&';
    else if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else if (name.size() > 1 && name[0] == '#')
      AppendUtf8(char32_t(name[1] == 'x' ? std::stoul(std::string(name.substr(2)), nullptr, 16)
                                         : std::stoul(std::string(name.substr(1)))), out);
    else Fail(file, "an unknown entity &" + std::string(name) + ";");
    i = end;
  }
  return out;
}

// The element <tag ...>text</tag> at or after from within [from, limit): its opening tag
// in attrs and its content; false when there is none.
bool Element(std::string_view xml, std::string_view tag, size_t& from, size_t limit, std::string_view& attrs,
             std::string_view& content) {
  const std::string open = "<" + std::string(tag);
  for (size_t at = xml.find(open, from); at != std::string_view::npos && at < limit; at = xml.find(open, at + 1)) {
    const char next = xml[at + open.size()];
    if (next != '>' && next != ' ' && next != '/' && next != '\n' && next != '\t') continue;
    const size_t close = xml.find('>', at);
    attrs = xml.substr(at, close - at + 1);
    if (attrs.ends_with("/>")) {
      content = {};
      from = close + 1;
      return true;
    }
    const std::string end = "</" + std::string(tag) + ">";
    const size_t stop = xml.find(end, close);
    if (stop == std::string_view::npos || stop > limit) return false;
    content = xml.substr(close + 1, stop - close - 1);
    from = stop + end.size();
    return true;
  }
  return false;
}

std::string Attribute(std::string_view attrs, std::string_view name) {
  const std::string key = " " + std::string(name) + "=\"";
  const size_t at = attrs.find(key);
  if (at == std::string_view::npos) return {};
  const size_t start = at + key.size();
  return std::string(attrs.substr(start, attrs.find('"', start) - start));
}

Language Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, "cannot be read");
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  const std::string_view xml = text;
  Language lang;
  size_t pos = 0;
  std::string_view attrs, body;
  if (!Element(xml, "TS", pos, xml.size(), attrs, body)) Fail(file, "no TS element");
  lang.Code = Attribute(attrs, "language");
  if (lang.Code.empty()) Fail(file, "the TS element names no language");
  size_t cpos = 0;
  std::string_view cattrs, context;
  while (Element(body, "context", cpos, body.size(), cattrs, context)) {
    size_t p = 0;
    std::string_view a, name;
    if (!Element(context, "name", p, context.size(), a, name)) Fail(file, "a context without a name");
    const std::string contextName = Unescape(file, name);
    std::string_view mattrs, message;
    while (Element(context, "message", p, context.size(), mattrs, message)) {
      if (Attribute(mattrs, "numerus") == "yes") continue;
      size_t q = 0;
      std::string_view sa, source, ta, translation;
      if (!Element(message, "source", q, message.size(), sa, source)) Fail(file, "a message without a source");
      if (!Element(message, "translation", q, message.size(), ta, translation)) continue;
      if (!Attribute(ta, "type").empty()) continue;  // unfinished, vanished or obsolete
      lang.Rows.push_back({contextName, Unescape(file, source), Unescape(file, translation)});
    }
  }
  std::sort(lang.Rows.begin(), lang.Rows.end(), [](const Row& x, const Row& y) {
    return x.Context != y.Context ? x.Context < y.Context : x.Source < y.Source;
  });
  for (size_t i = 1; i < lang.Rows.size(); ++i)
    if (lang.Rows[i].Context == lang.Rows[i - 1].Context && lang.Rows[i].Source == lang.Rows[i - 1].Source)
      Fail(file, "the message \"" + lang.Rows[i].Source + "\" twice in " + lang.Rows[i].Context);
  return lang;
}

// A C++ string literal of s: octal escapes for anything but printable ASCII.
std::string Literal(const std::string& s) {
  std::string out = "\"";
  for (const char ch : s) {
    const auto b = static_cast<unsigned char>(ch);
    if (b == '"' || b == '\\') {
      out += '\\';
      out += ch;
    } else if (b >= 0x20 && b < 0x7F && b != '?') {
      out += ch;
    } else {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\%03o", b);
      out += esc;
    }
  }
  return out + "\"";
}

// The texts of every language in one character array, each once and followed by a NUL,
// found by offset.
class TextPool {
 public:
  size_t Add(const std::string& s) {
    const auto [at, added] = offsets_.try_emplace(s, text_.size());
    if (added) text_ += s + '\0';
    return at->second;
  }
  const std::string& Text() const { return text_; }

 private:
  std::map<std::string, size_t> offsets_;
  std::string text_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: ts_to_table OUTPUT.inc FILE.ts ...\n");
    return 1;
  }
  std::vector<Language> langs;
  for (int i = 2; i < argc; ++i) langs.push_back(Read(argv[i]));
  // The tables hold offsets and sizes, no pointers: they need no relocation when the
  // program is loaded, so their pages stay unread and shared until a translation is asked.
  TextPool pool;
  pool.Add("");
  std::ostringstream rows;
  const auto ref = [&pool](const std::string& s) {
    return "{" + std::to_string(pool.Add(s)) + ", " + std::to_string(s.size()) + "}";
  };
  size_t count = 0;
  std::ostringstream tables;
  tables << "    {\"ru\", 0, 0},\n";  // the source language
  for (const Language& lang : langs) {
    if (lang.Code.size() >= 8) Fail(argv[1], "the language code " + lang.Code + " is too long");
    tables << "    {" << Literal(lang.Code) << ", " << count << ", " << lang.Rows.size() << "},\n";
    for (const Row& r : lang.Rows)
      rows << "    {" << ref(r.Context) << ", " << ref(r.Source) << ", " << ref(r.Translation) << "},\n";
    count += lang.Rows.size();
  }
  if (pool.Text().size() > UINT32_MAX) Fail(argv[1], "the texts are too long");
  std::ostringstream out;
  out << "// Generated by ts_to_table from the translation files: do not edit.\n";
  // In a section of their own, apart from the data every start reads, so that a start in
  // the source language maps none of their pages.
  out << "[[gnu::section(\"kc_catalogue\")]] constexpr char kText[] =";
  const std::string& text = pool.Text();
  for (size_t at = 0, end; at < text.size(); at = end + 1) {
    end = text.find('\0', at);
    out << "\n    " << Literal(text.substr(at, end - at + 1));
  }
  out << ";\n";
  out << "[[gnu::section(\"kc_catalogue\")]] constexpr TTranslationRow kRows[] = {\n" << rows.str();
  if (count == 0) out << "    {{0, 0}, {0, 0}, {0, 0}},\n";
  out << "};\n";
  out << "constexpr TTranslationTable kTables[] = {\n" << tables.str() << "};\n";
  const std::string generated = out.str();
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << generated;
  file.close();
  if (!file) Fail(argv[1], "cannot be written");
  return 0;
}
