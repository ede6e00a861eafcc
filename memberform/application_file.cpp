#include "memberform/application_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "memberform/file_errors.h"
#include "memberform/program_state.h"
#include "platform/files/dos_errors.h"
#include "platform/files/dos_rename.h"

namespace memberform {
namespace {

// The punctuation a DOS file name may hold besides letters and digits.
constexpr char kNamePunctuation[] = "!#$%&'()-@^_`{}~";

bool IsNameCharacter(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  if (c >= '0' && c <= '9') return true;
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
  return c != 0 && std::strchr(kNamePunctuation, c) != nullptr;
}

bool IsDirectorySeparator(char ch) { return ch == '/' || ch == '\\' || ch == ':'; }

// The working file is written and then renamed: through a link planted
// under its name the answers would land in the file it points to, and a
// FIFO or a device would block or swallow them. It is opened without
// following a link and without waiting, and emptied only once it is known to
// be a regular file, so nothing is touched before the check. A file marked
// read-only is refused as well, also to the superuser, whom the system
// would let write it.
int OpenRegularForWriting(const char* name) {
  int fd = open(name, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return -errno;
  struct stat st;
  int error = fstat(fd, &st) != 0                                ? errno
              : !S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 ? EACCES
                                                                 : 0;
  if (error == 0 && ftruncate(fd, 0) != 0) error = errno;
  if (error == 0 && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) error = errno;
  if (error == 0) return fd;
  close(fd);
  return -error;
}

}  // namespace

bool CreateWorkingFile() {
  gState.linesWritten = 0;
  int fd = OpenRegularForWriting(gState.workingFileName.c_str());
  if (fd < 0) return EndOnFileError(FileStep::kCreate, RuntimeErrorNumber(FileStep::kCreate, -fd));
  gState.workingFile = fd;
  return true;
}

bool WriteFileLine(const std::string& text) {
  std::string line = text + "\r\n";
  size_t done = 0;
  while (done < line.size()) {
    ssize_t n = write(gState.workingFile, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int error = n < 0 ? errno : ENOSPC;
      return EndOnFileError(FileStep::kWrite, RuntimeErrorNumber(FileStep::kWrite, error));
    }
    done += size_t(n);
  }
  ++gState.linesWritten;
  return true;
}

bool CloseWorkingFile() {
  int fd = gState.workingFile;
  gState.workingFile = -1;
  if (close(fd) != 0)
    return EndOnFileError(FileStep::kClose, RuntimeErrorNumber(FileStep::kClose, errno));
  return true;
}

int FinalNameError(const std::string& finalName) {
  size_t extensionDot = finalName.rfind('.');
  for (size_t i = 0; i < finalName.size(); ++i) {
    char ch = finalName[i];
    if (i == extensionDot) continue;
    if (IsDirectorySeparator(ch) || !IsNameCharacter(ch)) {
      return int(platform::DosError::kPathNotFound);
    }
  }
  return 0;
}

bool RenameWorkingFile(const std::string& finalName) {
  int dosError = FinalNameError(finalName);
  if (dosError != 0) return EndOnFileError(FileStep::kRename, dosError);
  int error = platform::RenameNoReplace(gState.workingFileName, finalName);
  if (error != 0)
    return EndOnFileError(FileStep::kRename, RuntimeErrorNumber(FileStep::kRename, error));
  return true;
}

void DropWorkingFile() {
  if (gState.workingFile < 0) return;
  close(gState.workingFile);
  gState.workingFile = -1;
}

}  // namespace memberform
