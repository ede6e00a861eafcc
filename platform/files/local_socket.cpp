#include "platform/files/local_socket.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

int FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return ENAMETOOLONG;
  std::memcpy(address.sun_path, path.data(), path.size());
  return 0;
}

int NewSocket(int& fd) {
  fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  return fd < 0 ? errno : 0;
}

// Held open for the life of the process: the kernel lets go of the lock
// when the process ends, however it ends.
int TakeLock(const std::string& path) {
  int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return errno;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno == EWOULDBLOCK ? EADDRINUSE : errno;
    ::close(fd);
    return error;
  }
  return 0;
}

}  // namespace

int MakePrivateFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return errno;
  if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  if (info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) return EPERM;
  return 0;
}

int ListenLocal(const std::string& path, int& fd) {
  sockaddr_un address;
  if (int error = FillAddress(path, address)) return error;
  if (int error = TakeLock(path)) return error;
  // With the lock ours, a socket there is one a dead server left behind.
  ::unlink(path.c_str());
  if (int error = NewSocket(fd)) return error;
  // Created 0600 at once: a chmod after bind would leave a moment in which
  // anyone could connect.
  mode_t old = ::umask(0177);
  int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  int error = bound != 0 ? errno : 0;
  ::umask(old);
  if (error == 0 && ::listen(fd, 64) != 0) error = errno;
  if (error != 0) {
    ::close(fd);
    fd = -1;
  }
  return error;
}

int ConnectLocal(const std::string& path, int& fd) {
  sockaddr_un address;
  if (int error = FillAddress(path, address)) return error;
  if (int error = NewSocket(fd)) return error;
  // A local connect either completes or fails at once; EAGAIN means the
  // server's queue is full.
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    int error = errno;
    ::close(fd);
    fd = -1;
    return error;
  }
  return 0;
}

int AcceptLocal(int listenFd, int& fd, uid_t& peerUser) {
  fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return errno;
  ucred credentials{};
  socklen_t length = sizeof credentials;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
    int error = errno;
    ::close(fd);
    fd = -1;
    return error;
  }
  peerUser = credentials.uid;
  return 0;
}

Transfer ReadSome(int fd, void* buffer, size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, buffer, size);
    if (n >= 0) return Transfer{size_t(n), 0};
    if (errno == EINTR) continue;
    return Transfer{0, errno == EWOULDBLOCK ? EAGAIN : errno};
  }
}

Transfer WriteSome(int fd, const void* bytes, size_t size) {
  for (;;) {
    // MSG_NOSIGNAL: a peer gone is an error to handle, not a signal that
    // ends the process.
    ssize_t n = ::send(fd, bytes, size, MSG_NOSIGNAL);
    if (n >= 0) return Transfer{size_t(n), 0};
    if (errno == EINTR) continue;
    return Transfer{0, errno == EWOULDBLOCK ? EAGAIN : errno};
  }
}

void CloseDescriptor(int fd) {
  if (fd >= 0) ::close(fd);
}

bool WaitReadable(int fd, int millis) {
  pollfd one{.fd = fd, .events = POLLIN, .revents = 0};
  return ::poll(&one, 1, millis) > 0;
}

std::vector<std::string> SocketsIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = ::readdir(dir)) {
    struct stat info {};
    std::string path = folder + "/" + entry->d_name;
    if (::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) names.push_back(entry->d_name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

std::string UserName() {
  uid_t uid = ::geteuid();
  passwd entry{};
  passwd* found = nullptr;
  char buffer[1024];
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr) {
    return found->pw_name;
  }
  return std::to_string(uid);
}

}  // namespace platform
