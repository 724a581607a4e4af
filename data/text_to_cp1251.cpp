// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: writes a UTF-8 text file as Windows-1251 with CR LF line ends, the form in
// which the program's text files are delivered. Fails on a character that Windows-1251
// cannot represent, so that no "?" slips into a delivered file unnoticed.
//   text_to_cp1251 input.utf8 output.txt
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/cp1251.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: text_to_cp1251 input output\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (!in) {
    std::cerr << argv[1] << ": cannot read\n";
    return 1;
  }
  std::string text = buffer.str();
  std::string lf;
  lf.reserve(text.size());
  for (char c : text)
    if (c != '\r') lf += c;
  std::string out;
  size_t lineNo = 1;
  size_t start = 0;
  while (start < lf.size()) {
    size_t end = lf.find('\n', start);
    if (end == std::string::npos) end = lf.size();
    const std::string_view line(lf.data() + start, end - start);
    const std::string converted = kc::Utf8ToCp1251(line);
    size_t questions = 0;
    for (char c : line) questions += c == '?';
    for (char c : converted) questions -= c == '?';
    if (questions != 0) {
      std::cerr << argv[1] << ":" << lineNo << ": a character that Windows-1251 cannot represent\n";
      return 1;
    }
    out += converted;
    out += "\r\n";
    start = end + 1;
    ++lineNo;
  }
  const std::string temp = std::string(argv[2]) + ".tmp";
  std::ofstream file(temp, std::ios::binary | std::ios::trunc);
  file.write(out.data(), std::streamsize(out.size()));
  file.close();
  if (!file || std::rename(temp.c_str(), argv[2]) != 0) {
    std::cerr << argv[2] << ": cannot write\n";
    return 1;
  }
  return 0;
}
