#include "cellsmith/formats/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace cellsmith {

int OpenInput(const std::string& path, InputFile& file) {
  file.error = 0;
  file.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file.fd < 0) file.error = errno;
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

void CloseInput(InputFile& file) {
  if (file.fd >= 0) close(file.fd);
  file.fd = -1;
}

}  // namespace cellsmith
