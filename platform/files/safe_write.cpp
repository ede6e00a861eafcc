#include "platform/files/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {
namespace {

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

mode_t NewFileMode(const std::string& path) {
  struct stat old;
  if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

int WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    done += size_t(n);
  }
  return 0;
}

}  // namespace

int ReplaceFile(const std::string& path, const std::string& bytes) {
  if (path.empty()) return ENOENT;
  // The name starts with a dot so that a directory listing never offers the
  // temporary file while it exists.
  std::string temp = DirectoryOf(path) + "/.cellsmith-XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  // Creating in a directory that does not exist is "Path not found" to a DOS
  // program, not "File not found".
  if (fd < 0) return errno == ENOENT ? ENOTDIR : errno;
  int error = WriteAll(fd, bytes);
  if (error == 0 && fchmod(fd, NewFileMode(path)) != 0) error = errno;
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(name.data(), path.c_str()) != 0) error = errno;
  if (error != 0) unlink(name.data());
  return error;
}

int KeepAsBackup(const std::string& path, const std::string& backup) {
  std::string staged = backup + ".new";
  ::unlink(staged.c_str());
  if (::link(path.c_str(), staged.c_str()) != 0) return errno;
  if (::rename(staged.c_str(), backup.c_str()) != 0) {
    int error = errno;
    ::unlink(staged.c_str());
    return error;
  }
  return 0;
}

}  // namespace platform
