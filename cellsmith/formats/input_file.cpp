#include "cellsmith/formats/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace cellsmith {

int OpenInput(const std::string& path, InputFile& file) {
  file.error = 0;
  // A name listed a moment ago may stand for a FIFO or a device by now: the
  // open must not wait for a writer, and only a regular file is read (a
  // device such as /dev/zero never ends).
  file.fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file.fd < 0) {
    file.error = errno;
    return file.error;
  }
  struct stat st;
  if (fstat(file.fd, &st) != 0) {
    file.error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    file.error = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
  } else if (fcntl(file.fd, F_SETFL, fcntl(file.fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    file.error = errno;
  } else {
    file.size = uint64_t(st.st_size);
  }
  if (file.error != 0) CloseInput(file);
  return file.error;
}

size_t ReadInput(InputFile& file, uint8_t* buffer, size_t size) {
  size_t done = 0;
  while (done < size && file.error == 0) {
    ssize_t n = read(file.fd, buffer + done, size - done);
    if (n < 0) {
      if (errno != EINTR) file.error = errno;
      continue;
    }
    if (n == 0) break;
    done += size_t(n);
  }
  return done;
}

void RewindInput(InputFile& file) {
  if (file.error == 0 && lseek(file.fd, 0, SEEK_SET) != 0) file.error = errno;
}

void CloseInput(InputFile& file) {
  if (file.fd >= 0) close(file.fd);
  file.fd = -1;
}

}  // namespace cellsmith
