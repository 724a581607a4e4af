// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the binary seed inputs of the settings and variables-file fuzz targets, so that
// no binary file needs to be kept in the repository: make_seeds SETTINGS_DIR VARS_DIR.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "files/settings_record.h"
#include "files/varsfile.h"

namespace {

// Builds a settings record and a calculator engine in memory, encodes them with the program's own
// image functions and writes each image as a seed file. The seeds build on each other: the changed
// settings start from the defaults, and the full variable table from the three-variable one, so
// the order of the steps in main matters.
void Write(const std::string& path, const uint8_t* data, size_t n) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, n, f);
    std::fclose(f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_seeds SETTINGS_DIR VARS_DIR\n");
    return 2;
  }
  const std::string settingsDir = argv[1], varsDir = argv[2];

  kc::TCalcSettings s{};
  s.InputFont = s.LogFont = kc::DesignedFont();
  s.InputColor = s.LogColor = kc::kClWindow;
  s.WindowColor = kc::kClBtnFace;
  kc::SetDefaultPlacements(s);
  kc::SetDefaultOptions(s);
  auto image = kc::SettingsToImage(s);
  Write(settingsDir + "/defaults", image.data(), image.size());
  s.AnswerBase = 4;
  s.UserBase = 3;
  s.ShowVarPanel = s.ShowButtonPanel = s.AnglesInDegrees = s.ChainCalc = true;
  s.MainPlacement = {-5000, -5000, 300, 500, true};
  s.InputFont.SetName("DejaVu Sans");
  s.InputFont.Style = kc::fsBold | kc::fsItalic;
  image = kc::SettingsToImage(s);
  Write(settingsDir + "/changed", image.data(), image.size());
  // The first 100 bytes of the changed image, so the record ends early and the reader's short-file
  // path is exercised.
  Write(settingsDir + "/short", image.data(), 100);

  auto e = std::make_unique<kc::TCalcEngine>();
  kc::EngineInit(*e);
  kc::VarsImage vars;
  kc::EncodeVars(*e, vars);
  Write(varsDir + "/empty", vars.data(), vars.size());
  // The DIM comes first so that the names are declared before the assignments use them.
  for (const char* text : {"DIM X, RATE, \xDF\xD9", "X=2^64", "RATE=1/3", "\xDF\xD9=-1E-300"}) kc::CalcExpression(*e, text, false);
  kc::EncodeVars(*e, vars);
  Write(varsDir + "/three", vars.data(), vars.size());
  // The three names above plus V0 to V96 make 100, the highest count the variables fuzz target
  // accepts.
  for (int i = 0; i < 97; ++i) kc::CalcExpression(*e, "DIM V" + std::to_string(i), false);
  kc::EncodeVars(*e, vars);
  Write(varsDir + "/full", vars.data(), vars.size());
  return 0;
}
