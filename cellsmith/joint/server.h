#pragma once
#include <string>

namespace cellsmith::joint {

struct ServeOptions {
  std::string file;    // the art the joint holds and saves
  std::string socket;  // "" for the joint folder's NAME.sock
  // A connection that has not greeted within this is turned away, so that
  // silent ones never fill the joint.
  int greetingMillis = 5000;
};

// cellsmith --serve: holds the file, takes artists on the socket until
// SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2 or SIGALRM, saving
// then, logging to standard error; returns the exit code (1 when it cannot
// start, or when the art could not be saved as it stopped).
int RunServer(const ServeOptions& options);

}  // namespace cellsmith::joint
