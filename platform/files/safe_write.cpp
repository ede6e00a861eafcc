#include "platform/files/safe_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// As many links as the kernel itself follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

mode_t NewFileMode(const struct stat* old) {
  if (old != nullptr) return old->st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The superuser passes every access check, so the mode bits are asked too:
// a file marked read-only by everyone is meant to stay as it is.
bool MayWrite(const std::string& path, const struct stat& st) {
  return (st.st_mode & 0222) != 0 && access(path.c_str(), W_OK) == 0;
}

int OpenSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return -ENAMETOOLONG;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -errno;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    int error = errno;
    close(fd);
    return -error;
  }
  return fd;
}

// Without O_NONBLOCK opening a FIFO nobody reads would hang the program; it
// fails with ENXIO instead, and the writes then wait as usual.
int OpenInPlace(const std::string& path, const struct stat& st) {
  if (S_ISSOCK(st.st_mode)) return OpenSocket(path);
  int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -errno;
  if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    int error = errno;
    close(fd);
    return -error;
  }
  return fd;
}

int WriteInPlace(const std::string& path, const struct stat& st, FileWriter write, void* context) {
  int fd = OpenInPlace(path, st);
  if (fd < 0) return -fd;
  int error = write(fd, context);
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

// A temporary file is named after the file it will replace, so that what a
// killed save left behind can be told from another file's save under way.
// The name starts with a dot so that a directory listing never offers it.
std::string TemporaryPrefix(const std::string& path) {
  size_t slash = path.rfind('/');
  return "." + path.substr(slash == std::string::npos ? 0 : slash + 1) + ".cellsmith-";
}

constexpr size_t kTemporarySuffix = 6;  // mkstemp's XXXXXX

int WriteThroughTemporary(const std::string& path, const struct stat* old, FileWriter write,
                          void* context) {
  std::string prefix = TemporaryPrefix(path);
  if (prefix.size() + kTemporarySuffix > NAME_MAX) prefix = ".cellsmith-";
  std::string temp = DirectoryOf(path) + "/" + prefix + "XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  // Creating in a directory that does not exist is "Path not found" to a DOS
  // program, not "File not found".
  if (fd < 0) return errno == ENOENT ? ENOTDIR : errno;
  int error = write(fd, context);
  if (error == 0 && fchmod(fd, NewFileMode(old)) != 0) error = errno;
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(name.data(), path.c_str()) != 0) error = errno;
  if (error != 0) unlink(name.data());
  return error;
}

}  // namespace

int ResolveLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat st;
    if (lstat(target.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(st.st_mode)) return 0;
    // No path is longer than PATH_MAX; a link's own size may read 0.
    std::vector<char> link(PATH_MAX);
    ssize_t n = readlink(target.c_str(), link.data(), link.size());
    if (n <= 0) return n < 0 ? errno : ENOENT;
    if (size_t(n) == link.size()) return ENAMETOOLONG;
    std::string next(link.data(), size_t(n));
    target = next.front() == '/' ? next : DirectoryOf(target) + "/" + next;
  }
  return ELOOP;
}

int WriteAllTo(int fd, const std::string& bytes) {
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

int ReplaceFile(const std::string& path, const std::string& bytes) {
  auto writeBytes = [](int fd, void* context) {
    return WriteAllTo(fd, *static_cast<const std::string*>(context));
  };
  return ReplaceFileWith(path, writeBytes, const_cast<std::string*>(&bytes));
}

int ReplaceFileWith(const std::string& path, FileWriter write, void* context) {
  if (path.empty()) return ENOENT;
  std::string target;
  if (int error = ResolveLinks(path, target)) return error;
  struct stat st;
  if (stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) return errno;
    return WriteThroughTemporary(target, nullptr, write, context);
  }
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return WriteInPlace(target, st, write, context);
  if (!MayWrite(target, st)) return EACCES;
  return WriteThroughTemporary(target, &st, write, context);
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  if (stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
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

void RemoveSaveLeftovers(const std::string& path, const std::string& backup) {
  struct stat st;
  std::string staged = backup + ".new";
  if (lstat(staged.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(staged.c_str());
  std::string target;
  if (ResolveLinks(path, target) != 0) return;
  std::string prefix = TemporaryPrefix(target);
  std::string folder = DirectoryOf(target);
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name.size() != prefix.size() + kTemporarySuffix || name.compare(0, prefix.size(), prefix))
      continue;
    std::string leftover = folder + "/" + name;
    if (lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(leftover.c_str());
  }
  closedir(dir);
}

}  // namespace platform
