#pragma once
#include <poll.h>
#include <unistd.h>

#include <string>

namespace platform::testing {

// What was written to a pseudo-terminal so far, read from its master side
// until nothing more comes within 50 ms.
inline std::string ReadPtyOutput(int master) {
  std::string out;
  char buffer[65536];
  pollfd in{.fd = master, .events = POLLIN, .revents = 0};
  while (poll(&in, 1, 50) > 0) {
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, size_t(n));
  }
  return out;
}

}  // namespace platform::testing
