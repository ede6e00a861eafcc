#include "cellsmith/core/rescue_dump.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>

#include "cellsmith/core/editor.h"
#include "cellsmith/core/undo_history.h"
#include "cellsmith/formats/binary_format.h"
#include "cellsmith/formats/sauce.h"
#include "platform/files/dos_errors.h"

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
  size_t done = 0;
  int error = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
      break;
    }
    done += size_t(n);
  }
  if (error == 0 && fsync(fd) != 0 && errno != EINVAL) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) unlink(path.c_str());
  return error;
}

std::string Candidate(const std::string& base, int number) {
  return number == 0 ? base + ".SAV" : base + "-" + std::to_string(number) + ".SAV";
}

std::string Where(const std::string& name) {
  char directory[4096];
  if (getcwd(directory, sizeof directory) == nullptr) return name;
  return std::string(directory) + "/" + name;
}

constexpr size_t kReserveBytes = size_t(1) << 20;
constexpr int kOutOfMemoryExitCode = 1;

void* gReserve = nullptr;
void (*gRestore)() = nullptr;

void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += size_t(n);
  }
}

// Runs in place of the failed allocation: it does not return, so nothing
// unwinds through code that expects no exceptions.
void OnOutOfMemory() {
  std::set_new_handler(nullptr);
  std::free(gReserve);
  gReserve = nullptr;
  std::string message = RescueCanvas(0);
  if (gRestore != nullptr) gRestore();
  WriteAll(STDERR_FILENO, "cellsmith: Out of memory\n" + (message.empty() ? "" : message + "\n"));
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
  std::string dump = EncodeBinary(document.canvas);
  if (dump.empty() || document.canvas.columns == kCanvasColumns) return dump;
  SauceRecord record;
  record.dataType = kSauceBinaryTextData;
  record.fileType = uint8_t(std::min(255, (document.canvas.columns + 1) / 2));
  return dump + EncodeSauce(record);
}

std::string RescueDocument(const Document& document) {
  std::string dump = DumpOf(document);
  if (dump.empty()) return "";
  std::string base = RescueBaseName(document.fileName);
  std::string message;
  for (int number = 0; number <= kMaxNumber; ++number) {
    std::string name = Candidate(base, number);
    int error = WriteNewFile(name, dump);
    if (error == EEXIST) continue;
    if (error == 0) {
      message = "cellsmith: the unsaved canvas was written to " + Where(name);
    } else {
      message = std::string("cellsmith: the canvas could not be saved: ") +
                platform::FileErrorText(error);
    }
    break;
  }
  if (message.empty()) message = "cellsmith: the canvas could not be saved: no free file name";
  return message;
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
