#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/formats/project_file.h"

// SQLite reads a project by its name and keeps a log and an index beside
// it, so the input is a real file of a folder of its own, and what SQLite
// left beside it goes before the next run. Every project the reader takes
// has its step log read too, as the making of a piece reads it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    char name[] = "/tmp/fuzz-project-XXXXXX";
    return std::string(mkdtemp(name));
  }();
  static const std::string path = folder + "/input.CSM";
  for (const char* beside : {"", "-wal", "-shm", "-journal"}) {
    std::remove((path + beside).c_str());
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  cellsmith::Document document;
  cellsmith::ProjectHistory history;
  if (cellsmith::LoadProject(document, path, &history) != 0) return 0;
  std::vector<cellsmith::StepRow> rows;
  cellsmith::LoadProjectSteps(path, rows);
  return 0;
}
