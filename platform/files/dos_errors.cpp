#include "platform/files/dos_errors.h"

#include <cerrno>
#include <csignal>

namespace platform {

DosError DosErrorFromErrno(int e) {
  switch (e) {
    case 0: return DosError::kNone;
    case ENOENT: return DosError::kFileNotFound;
    // DOS has no code of its own for a name it cannot take: its name parser
    // fails the path, and the call answers "path not found".
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return DosError::kPathNotFound;
    case EMFILE:
    case ENFILE: return DosError::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EEXIST:
    case EISDIR:
    case ELOOP:
    case EBUSY:
    case ETXTBSY: return DosError::kAccessDenied;
    case EROFS: return DosError::kWriteProtected;
    case ENOMEM: return DosError::kOutOfMemory;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return DosError::kDiskFull;
    case EIO: return DosError::kDeviceError;
    default: return DosError::kAccessDenied;
  }
}

const char* FileErrorText(int e) {
  switch (e) {
    case ENOENT: return "File not found";
    case ENOTDIR: return "Path not found";
    case EACCES:
    case EPERM:
    case EROFS: return "Permission denied";
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return "Disk full";
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return "Bad file name";
    case EIO: return "Device I/O error";
    default: return "Path/File access error";
  }
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace platform
