#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

// The readers take a file name; the fuzz input becomes the whole content of
// one in-memory file, reached through its /proc path, reused every run.
inline std::string FuzzInputPath(const uint8_t* data, size_t size) {
  static int fd = memfd_create("fuzz-input", 0);
  ftruncate(fd, 0);
  size_t done = 0;
  while (done < size) {
    ssize_t n = pwrite(fd, data + done, size - done, off_t(done));
    if (n <= 0) break;
    done += size_t(n);
  }
  return "/proc/self/fd/" + std::to_string(fd);
}
