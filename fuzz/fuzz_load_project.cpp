#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/formats/project_file.h"

namespace {

// SQLite reads a project by its name and keeps a log and an index beside
// it, so the input is a real file in a folder of its own; what SQLite left
// beside it goes before the next run, and the folder when the fuzzer ends.
struct InputFile {
  std::string folder;
  std::string path;
  InputFile() {
    char name[] = "/tmp/fuzz-project-XXXXXX";
    folder = mkdtemp(name);
    path = folder + "/input.CSM";
  }
  ~InputFile() {
    Clear();
    ::rmdir(folder.c_str());
  }
  void Clear() const {
    for (const char* beside : {"", "-wal", "-shm", "-journal"}) {
      std::remove((path + beside).c_str());
    }
  }
};

}  // namespace

// Every project the reader takes has its step log read too, as the making
// of a piece reads it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const InputFile input;
  input.Clear();
  std::FILE* file = std::fopen(input.path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  cellsmith::Document document;
  cellsmith::ProjectHistory history;
  if (cellsmith::LoadProject(document, input.path, &history) != 0) return 0;
  std::vector<cellsmith::StepRow> rows;
  cellsmith::LoadProjectSteps(input.path, rows);
  return 0;
}
