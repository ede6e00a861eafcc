#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "cellsmith/render/png_export.h"

namespace cellsmith {

// A whole pack drawn at once: each file to folder/NAME.png (its whole name),
// on `workers` processes (0: one per core), each taking the next file as it
// finishes one. A file that fails costs only its own picture.
struct PackRender {
  std::vector<std::string> files;
  std::string folder;
  PngExportOptions options;
  int workers = 0;
  bool progress = false;  // a line of files done, the total and the last name, redrawn
};

// 0 when every picture was written, 1 when any failed; a line for each
// failure (and each notice) goes to `messages`, in the order they happen,
// and last "N pictures, F failed, S.SS s" (the files, those without a
// picture, the wall time). The folder is made when missing, not its parents.
int RenderPack(const PackRender& pack, std::FILE* messages);

}  // namespace cellsmith
