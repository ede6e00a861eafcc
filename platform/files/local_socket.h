#pragma once
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Unix-domain stream sockets between processes of one user on one machine.
// Every call returns 0 or an errno value; descriptors are non-blocking and
// close on exec.

// Makes the folder (mode 0700) when it is missing; an existing one must be
// a folder of this user that no one else may enter (EPERM otherwise), so
// that nobody else can place or replace a socket in it.
int MakePrivateFolder(const std::string& path);

// Takes the socket path for this process: a lock beside it (path + ".lock")
// held for the process's life, so that a second server is told EADDRINUSE
// however closely it starts. A stale socket left by a server that died (one
// nobody answers on) is removed; a live one is EADDRINUSE and anything else
// at the path (a file, a folder) EEXIST, and it stays as it is. The socket
// gets mode 0600 from its creation on.
int ListenLocal(const std::string& path, int& fd);

// Closes the listening socket and removes its name, if a socket still has
// it.
void StopListening(const std::string& path, int fd);

int ConnectLocal(const std::string& path, int& fd);

// Accepts one waiting connection and gives the peer's user id as the kernel
// reports it (SO_PEERCRED), never as the peer says it. EAGAIN: none waiting.
int AcceptLocal(int listenFd, int& fd, uid_t& peerUser);

// What one read or write moved: 0 bytes with error 0 is the peer's end on a
// read; EAGAIN means try later.
struct Transfer {
  size_t bytes;
  int error;
};
Transfer ReadSome(int fd, void* buffer, size_t size);
Transfer WriteSome(int fd, const void* bytes, size_t size);
// One write of the parts in order (of the first 64 when there are more).
Transfer WriteGathered(int fd, const std::string_view* parts, size_t count);

void CloseDescriptor(int fd);

// Waits until fd can be read or millis pass; false on timeout.
bool WaitReadable(int fd, int millis);

// The names of the sockets in a folder, sorted.
std::vector<std::string> SocketsIn(const std::string& folder);

// The user's name as the password database knows it, for the list of who
// is in a joint; the uid as text when it has none.
std::string UserName();

}  // namespace platform
