#pragma once
#include <cstdint>
#include <string>

#include "cellsmith/core/edit_session.h"

namespace cellsmith {

void DrawStatusFrame(int16_t statusLine);
// foreground is foreground + bright + blink of the session; characterSet is
// its F1-F10.
void UpdateStatusLine(int16_t iceColor, int16_t statusLine, int16_t column, int16_t line,
                      int16_t foreground, int16_t background, const std::string& fileName,
                      const uint8_t (&characterSet)[kCharacterSetSize]);
std::string RightJustify(int16_t width, int16_t value);
std::string OnOffText(int16_t flag);

}  // namespace cellsmith
