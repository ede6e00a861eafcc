#pragma once
#include <string>

namespace platform {

// The name the chain of links at path ends in (path itself when it is no
// link), which need not exist yet: a link to a file still to be made is how
// the artist points a save elsewhere. 0 or the errno value (ELOOP).
int ResolveLinks(const std::string& path, std::string& target);

// Writes bytes as the whole new content of the file at path, so that a
// failure never leaves the old file lost or a half-written one in its place.
// A link is followed and the file it names replaced; the link stays. A
// regular file (or a new one) gets its bytes through a temporary file in the
// target's directory, named after the target, which is then renamed over
// it: on failure the temporary file is removed and the old file is
// untouched. A device, FIFO or socket is written in place, since renaming
// over it would replace the device itself; a FIFO nobody reads is refused
// rather than waited for. A directory is EISDIR, and a file without write
// permission is EACCES even to the superuser, whose rename would otherwise
// succeed. Returns 0 or the errno value. A new file gets the usual
// permissions (0666 less the umask), a replaced one keeps its own.
int ReplaceFile(const std::string& path, const std::string& bytes);

// The same for content too large to hold, made while it is written: `write`
// gets the open file and returns 0 or an errno value. On failure a regular
// file is left as it was; a device, FIFO or socket keeps what reached it.
using FileWriter = int (*)(int fd, void* context);
int ReplaceFileWith(const std::string& path, FileWriter write, void* context);

// Writes all of bytes to an open descriptor, through short writes and
// interruptions. 0 or the errno value; a write that takes nothing is ENOSPC.
int WriteAllTo(int fd, const std::string& bytes);

// Whether two names reach one file: the same device and inode, however the
// names are spelt. False when either does not exist.
bool SameFile(const std::string& a, const std::string& b);

// Keeps the file as it is now under backup before it is replaced: backup
// becomes a second name of the same file (a hard link, put in place by a
// rename), so no copy is made and a crash at any moment leaves the old
// backup or the new one, never a part of either. ENOENT when there is no
// file yet.
int KeepAsBackup(const std::string& path, const std::string& backup);

// Removes what a replacement of path or a KeepAsBackup cut off by a kill
// left behind: the temporary files named after the file path's links end in
// (a dot, its name, ".cellsmith-" and six characters, beside it) and the
// backup's staged link (backup + ".new"). Only for a program that knows no
// save of path is under way.
void RemoveSaveLeftovers(const std::string& path, const std::string& backup);

}  // namespace platform
