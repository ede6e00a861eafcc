#include "cellsmith/art/document.h"

namespace cellsmith {

void ResetDocument(Document& document) {
  document.canvas = BlankCanvas();
  document.stack = LayerStack{};
  document.fileName.clear();
  document.filePath.clear();
  document.sauce = SauceRecord{};
  document.hasSauce = false;
  document.font.clear();
  document.fontHeight = 0;
  document.palette.clear();
  document.iceColor = 0;
  document.colourLossTold = false;
  // New art is no project's: its steps go nowhere.
  document.history.sink.reset();
  ResetHistory(document);
  MarkSaved(document);
}

}  // namespace cellsmith
