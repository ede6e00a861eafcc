#include "platform/vga/dos_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/vga/vga13.h"

namespace platform {
namespace {

// Handles are descriptors plus one, so that 0 can mean "not open".
int Fd(dos_handle handle) { return handle - 1; }

dos_handle FromFd(int fd) { return fd < 0 ? 0 : fd + 1; }

}  // namespace

dos_handle dos_open(const char* name, int mode) {
  int flags = mode == kDosOpenWrite ? O_WRONLY : mode == kDosOpenReadWrite ? O_RDWR : O_RDONLY;
  // DOS opens files: a FIFO would wait for a writer and a device such as
  // /dev/zero never ends, so only a regular file is taken, and the open
  // itself never waits.
  int fd = ::open(name, flags | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return 0;
  }
  return FromFd(fd);
}

dos_handle dos_create_new(const char* name) {
  // 0777 under the umask: the copies the converter writes are programs.
  return FromFd(::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0777));
}

void dos_close(dos_handle handle) {
  if (handle > 0) ::close(Fd(handle));
}

int32_t dos_seek(dos_handle handle, int32_t offset, int origin) {
  int whence = origin == kDosSeekEnd ? SEEK_END : origin == kDosSeekCurrent ? SEEK_CUR : SEEK_SET;
  off_t position = ::lseek(Fd(handle), offset, whence);
  if (position < 0 || position > INT32_MAX) return -1;
  return int32_t(position);
}

int32_t dos_tell(dos_handle handle) { return dos_seek(handle, 0, kDosSeekCurrent); }

int32_t dos_length(dos_handle handle) {
  struct stat st;
  if (::fstat(Fd(handle), &st) != 0 || st.st_size > INT32_MAX) return -1;
  return int32_t(st.st_size);
}

int32_t dos_rw(dos_handle handle, void* buffer, uint32_t count, int function) {
  if (count > INT32_MAX) count = INT32_MAX;
  auto* bytes = static_cast<uint8_t*>(buffer);
  uint32_t done = 0;
  while (done < count) {
    ssize_t n = function == kDosWrite ? ::write(Fd(handle), bytes + done, count - done)
                                      : ::read(Fd(handle), bytes + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return done > 0 ? int32_t(done) : -1;
    }
    if (n == 0) break;
    done += uint32_t(n);
  }
  return int32_t(done);
}

int dos_get_vmode() { return VideoMode(); }
void dos_set_vmode(int mode) { SetVideoMode(mode); }

}  // namespace platform
