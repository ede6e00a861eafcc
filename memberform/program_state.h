#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace memberform {

// In menu order; None is the choice to quit.
enum class ApplicationType : int16_t { None = 0, Courier = 1, Distro = 2, Artist = 3, Coder = 4 };

enum class CursorShape { Off, Block, Small };

// A whole text screen in the layout of screen memory: 25 rows of 80
// (character, attribute) cells.
constexpr size_t kScreenImageBytes = 4000;
using ScreenImage = std::array<uint8_t, kScreenImageBytes>;

// The program's state for the whole run.
struct ProgramState {
  ApplicationType selectedType = ApplicationType::Courier;  // highlighted; None once quitting
  bool menuDone = false;                                    // ends the menu loop
  uint8_t lastKey = 0;          // menu key code, the scan code for an extended key
  std::string workingFileName;  // "TEMP.APP", set at start
  int workingFile = -1;         // descriptor while an application is written, else -1
  int linesWritten = 0;         // lines in the working file, for the error report
  std::string answer;           // at most 62 characters
  std::string abbreviation;     // at most 2 characters
  std::string finalFileName;    // "ZUM" + abbreviation + "APP.TXT"
  int exitCode = 0;             // set when the program ends early
};

extern ProgramState gState;

}  // namespace memberform
