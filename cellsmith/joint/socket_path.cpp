/*
 * Turns what the user typed after --join, or nothing at all, into the path of a joint's socket. A
 * path passes straight through without the environment being read; a name or an empty argument
 * needs the folder from JointFolder. An empty result means failure, with the reason in problem.
 */
#include "cellsmith/joint/socket_path.h"

#include <cstdlib>
#include <vector>

#include "cellsmith/formats/file_names.h"
#include "platform/files/local_socket.h"

namespace cellsmith::joint {
namespace {

constexpr const char* kSocketExtension = "sock";

}  // namespace

std::string JointFolder(std::string& problem) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // A variable set to nothing counts as unset; otherwise the folder would become /cellsmith at the
  // root.
  if (runtime == nullptr || *runtime == '\0') {
    // Root in a bare tmux, or a login without a session manager, has none.
    problem =
        "XDG_RUNTIME_DIR is not set, so joints have no folder for their sockets here: serve with "
        "--socket PATH (a path of your own, such as ~/art.sock) and join with --join PATH";
    return "";
  }
  return std::string(runtime) + "/cellsmith";
}

std::string JointName(const std::string& file) { return BaseOf(NameOf(file)); }

std::string JoinTarget(const std::string& given, std::string& problem) {
  if (given.find('/') != std::string::npos) return given;
  std::string folder = JointFolder(problem);
  if (folder.empty()) return "";
  if (!given.empty()) return folder + "/" + JoinName(given, kSocketExtension);
  std::vector<std::string> names = platform::SocketsIn(folder);
  // Only a single socket is chosen unasked; with none or several, problem tells the user how to go
  // on.
  if (names.size() == 1) return folder + "/" + names[0];
  problem = names.empty() ? "no joint is served here (start one with cellsmith --serve FILE)"
                          : "several joints are served here: name one with --join NAME";
  return "";
}

}  // namespace cellsmith::joint
