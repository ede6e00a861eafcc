#pragma once
#include <string>

namespace cellsmith::joint {

struct ServeOptions {
  std::string file;    // the art the joint holds and saves
  std::string socket;  // "" for the joint folder's NAME.sock
};

// cellsmith --serve: holds the file, takes artists on the socket until
// SIGTERM, SIGINT or SIGHUP, logging to standard error; returns the exit
// code (1 when it cannot start).
int RunServer(const ServeOptions& options);

}  // namespace cellsmith::joint
