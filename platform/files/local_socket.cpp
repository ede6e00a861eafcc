#include "platform/files/local_socket.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Enough pieces at once for a backlog of small messages to go in one call.
constexpr size_t kMostParts = 64;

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

// With the lock ours, a socket nobody answers on is one a dead server left
// behind and may go; anything else at the path is someone's, and stays.
int ClearStaleSocket(const std::string& path, const sockaddr_un& address) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
  if (!S_ISSOCK(info.st_mode)) return EEXIST;
  int probe = -1;
  if (int error = NewSocket(probe)) return error;
  int answered = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  int error = answered == 0 ? 0 : errno;
  ::close(probe);
  // EAGAIN is a live server whose queue is full.
  if (answered == 0 || error == EAGAIN) return EADDRINUSE;
  if (error != ECONNREFUSED) return error;
  return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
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
  // Someone's file is refused before even the lock is made beside it.
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && !S_ISSOCK(info.st_mode)) return EEXIST;
  if (int error = TakeLock(path)) return error;
  if (int error = ClearStaleSocket(path, address)) return error;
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

Transfer WriteGathered(int fd, const std::string_view* parts, size_t count) {
  iovec pieces[kMostParts];
  size_t used = std::min(count, kMostParts);
  for (size_t i = 0; i < used; ++i) {
    pieces[i].iov_base = const_cast<char*>(parts[i].data());
    pieces[i].iov_len = parts[i].size();
  }
  msghdr message{};
  message.msg_iov = pieces;
  message.msg_iovlen = used;
  for (;;) {
    ssize_t n = ::sendmsg(fd, &message, MSG_NOSIGNAL);
    if (n >= 0) return Transfer{size_t(n), 0};
    if (errno == EINTR) continue;
    return Transfer{0, errno == EWOULDBLOCK ? EAGAIN : errno};
  }
}

void StopListening(const std::string& path, int fd) {
  // Only a socket goes: a file that has since taken the name stays.
  struct stat there {};
  if (::lstat(path.c_str(), &there) == 0 && S_ISSOCK(there.st_mode)) ::unlink(path.c_str());
  CloseDescriptor(fd);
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
