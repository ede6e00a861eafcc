#include "cellsmith/edit/rescue_dump.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>

#include "cellsmith/art/flatten.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/edit/editor.h"
#include "cellsmith/formats/binary_format.h"
#include "cellsmith/formats/sauce.h"
#include "platform/files/dos_errors.h"
#include "platform/files/safe_write.h"
#include "platform/text/utf8_text.h"

namespace cellsmith {
namespace {

constexpr int kMaxNumber = 999;
// A file name holds at most 255 bytes, "-999.SAV" included: a long name in
// hand must not cost the rescue.
constexpr size_t kLongestBase = 255 - 8;

// Creates the file only if it does not exist yet, so that no earlier file is
// ever replaced. 0, or the errno value of the failure.
int WriteNewFile(const std::string& path, const std::string& bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = platform::WriteAllTo(fd, bytes);
  if (error == 0 && fsync(fd) != 0 && errno != EINVAL) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) unlink(path.c_str());
  return error;
}

std::string Candidate(const std::string& base, int number) {
  return number == 0 ? base + ".SAV" : base + "-" + std::to_string(number) + ".SAV";
}

std::string Where(const std::string& folder, const std::string& name) {
  if (!folder.empty()) return folder + "/" + name;
  char directory[4096];
  if (getcwd(directory, sizeof directory) == nullptr) return name;
  return std::string(directory) + "/" + name;
}

// Writes the dump under the first free numbered name in folder (empty for
// the current one). 0 with the name in `written`, else the errno value of
// the failure; EEXIST when all the numbers are taken.
int WriteNumbered(const std::string& folder, const std::string& base, const std::string& dump,
                  std::string& written) {
  for (int number = 0; number <= kMaxNumber; ++number) {
    std::string name = Candidate(base, number);
    int error = WriteNewFile(folder.empty() ? name : folder + "/" + name, dump);
    if (error == EEXIST) continue;
    if (error == 0) written = Where(folder, name);
    return error;
  }
  return EEXIST;
}

// Makes the folder and any missing one above it, private to the user as
// the place for a program's state is meant to be.
int MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (slash == std::string::npos) return 0;
  }
}

// Where the dump goes when the current folder cannot take it: the user's
// state folder, $XDG_STATE_HOME, else ~/.local/state. A relative setting is
// no place the user could find again, and is passed over.
std::string StateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/cellsmith";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/cellsmith";
  return "";
}

// The current folder first, where the artist works; the state folder when
// the current one is gone, read-only, full or out of numbers. 0 with the
// path in `written`, else the first folder's error.
int WriteRescueFile(const std::string& base, const std::string& dump, std::string& written) {
  int error = WriteNumbered("", base, dump, written);
  if (error == 0) return 0;
  std::string state = StateFolder();
  if (state.empty() || MakeFolders(state) != 0) return error;
  return WriteNumbered(state, base, dump, written) == 0 ? 0 : error;
}

std::string RescueMessage(int error, const std::string& written) {
  if (error == EEXIST) return "cellsmith: the canvas could not be saved: no free file name";
  if (error != 0) {
    return std::string("cellsmith: the canvas could not be saved: ") +
           platform::FileErrorText(error);
  }
  return "cellsmith: the unsaved canvas was written to " + platform::PrintableText(written);
}

constexpr size_t kReserveBytes = size_t(1) << 20;
constexpr int kOutOfMemoryExitCode = 1;

void* gReserve = nullptr;
void (*gRestore)() = nullptr;

// Runs in place of the failed allocation: it does not return, so nothing
// unwinds through code that expects no exceptions.
void OnOutOfMemory() {
  std::set_new_handler(nullptr);
  std::free(gReserve);
  gReserve = nullptr;
  std::string message = RescueCanvas(0);
  if (gRestore != nullptr) gRestore();
  platform::WriteAllTo(STDERR_FILENO,
                       "cellsmith: Out of memory\n" + (message.empty() ? "" : message + "\n"));
  _exit(kOutOfMemoryExitCode);
}

}  // namespace

void RescueOnOutOfMemory(void (*restore)()) {
  gRestore = restore;
  if (gReserve == nullptr) {
    // Touched, so that it is really there to give back.
    gReserve = std::malloc(kReserveBytes);
    if (gReserve != nullptr) std::memset(gReserve, 0, kReserveBytes);
  }
  std::set_new_handler(OnOutOfMemory);
}

std::string RescueBaseName(const std::string& fileName) {
  std::string base = fileName;
  while (!base.empty() && base.back() == ' ') base.pop_back();
  if (base.empty()) return "RESCUE";
  for (char c : base) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '_';
    if (!plain) return "RESCUE";
  }
  return base.substr(0, kLongestBase);
}

namespace {

// A dump of art of another width than 80 carries its width, or it would read
// back broken.
std::string DumpOf(const Document& document) {
  // A document with layers is rescued as its picture.
  std::string dump = EncodeBinary(FlattenedCanvas(document));
  if (dump.empty() || document.canvas.columns == kCanvasColumns) return dump;
  SauceRecord record;
  record.dataType = kSauceBinaryTextData;
  record.fileType = uint8_t(std::min(255, (document.canvas.columns + 1) / 2));
  return dump + EncodeSauce(record);
}

std::string RescueDocument(const Document& document) {
  std::string dump = DumpOf(document);
  if (dump.empty()) return "";
  std::string written;
  int error = WriteRescueFile(RescueBaseName(document.fileName), dump, written);
  return RescueMessage(error, written);
}

}  // namespace

// Only art with changes not yet saved is written: what is saved is safe.
std::string RescueCanvas(int signal) {
  std::string messages;
  for (const auto& document : EditorWorkspace().documents) {
    if (!HasUnsavedChanges(*document)) continue;
    std::string message = RescueDocument(*document);
    if (message.empty()) continue;
    messages += (messages.empty() ? "" : "\n") + message;
  }
  return signal == SIGHUP ? "" : messages;
}

}  // namespace cellsmith
