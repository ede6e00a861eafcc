#pragma once
#include <cstdint>

namespace platform {

// DOS file access as the player's kit offers it: handles, 32-bit positions
// and counts. A handle of 0 means "not open".
using dos_handle = int;

// Access modes of DOS function 3Dh.
constexpr int kDosOpenRead = 0;
constexpr int kDosOpenWrite = 1;
constexpr int kDosOpenReadWrite = 2;

// DOS function numbers for dos_rw.
constexpr int kDosRead = 0x3F;
constexpr int kDosWrite = 0x40;

// Seek origins of DOS function 42h.
constexpr int kDosSeekSet = 0;
constexpr int kDosSeekCurrent = 1;
constexpr int kDosSeekEnd = 2;

// Opens an existing regular file; 0 when it cannot be opened or is anything
// else (a FIFO, a device, a directory).
dos_handle dos_open(const char* name, int mode);
// Creates a file for writing that must not exist yet (DOS function 5Bh),
// with normal attributes; on Linux it may be executed. 0 on failure.
dos_handle dos_create_new(const char* name);
void dos_close(dos_handle handle);
// The new position from the file's start, or -1.
int32_t dos_seek(dos_handle handle, int32_t offset, int origin);
int32_t dos_tell(dos_handle handle);
// The file's length, or -1.
int32_t dos_length(dos_handle handle);
// Reads or writes up to count bytes; the number moved, or -1 on an error.
// A read returns fewer only at the end of the file.
int32_t dos_rw(dos_handle handle, void* buffer, uint32_t count, int function);

// The BIOS video mode (service 10h, functions 0Fh and 00h).
int dos_get_vmode();
void dos_set_vmode(int mode);

}  // namespace platform
