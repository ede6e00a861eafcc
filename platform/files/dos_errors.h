#pragma once

namespace platform {

// DOS error numbers that this platform's errors stand for, as a DOS program
// would have reported them.
enum class DosError : int {
  kNone = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kOutOfMemory = 8,
  kInvalidAccess = 12,
  kWriteProtected = 19,
  kNotReady = 21,
  kGeneralFailure = 31,
  kFileExists = 80,
  kDiskFull = 101,     // a short write: not a DOS code, the runtime's own
  kDeviceError = 150,  // the disk driver's critical error
};

DosError DosErrorFromErrno(int errnoValue);

// The editor's text for a file error. Every value of errno gets one:
// "File not found", "Path not found", "Permission denied", "Disk full",
// "Bad file name", "Device I/O error", else "Path/File access error".
const char* FileErrorText(int errnoValue);

// A write beyond a file-size limit should fail with EFBIG, not kill the
// program: call once at start.
void IgnoreFileSizeSignal();

}  // namespace platform
