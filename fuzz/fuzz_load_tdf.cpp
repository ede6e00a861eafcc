#include "cellsmith/formats/tdf_font.h"
#include "cellsmith/formats/tdf_text.h"
#include "fuzz/fuzz_input_file.h"

// Every font the reader accepts is drawn too: drawing walks the glyph bytes
// again and must stay within them and within the canvas.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static cellsmith::Canvas canvas = cellsmith::BlankCanvas(40, 12);
  std::vector<cellsmith::TdfFont> fonts;
  if (cellsmith::LoadTdf(FuzzInputPath(data, size), fonts) != 0) return 0;
  int style = 0;
  for (const cellsmith::TdfFont& font : fonts) {
    cellsmith::MeasureTdfText(font, "Az !~ q");
    cellsmith::DrawTdfText(canvas, font, "Az !~ q", -3, -1,
                           {.attribute = 0x1F, .outlineStyle = style});
    style = (style + 1) % cellsmith::kTdfOutlineStyles;
  }
  return 0;
}
