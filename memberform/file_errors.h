#pragma once

namespace memberform {

// The file operations the program tests; the number is the first half of the
// location in the error report.
enum class FileStep { kCreate = 1, kWrite = 2, kClose = 3, kRename = 4 };

// The runtime error number for an errno value of a failed step: 101 for a
// write that cannot be completed, 150 plus the disk driver's critical-error
// code when the disk fails, else the DOS error code.
int RuntimeErrorNumber(FileStep step, int errnoValue);

// Ends the program under the file-error rule: writes "Runtime error NNN at
// SSSS:OOOO." to the console, where SSSS is the step and OOOO the number of
// lines already in the working file, and sets the exit code to the error
// number. Returns false so that callers can return it.
bool EndOnFileError(FileStep step, int errorNumber);

// Ends the program after Ctrl+Break: "^C", a line break, exit code 255.
// Returns false.
bool EndOnBreak();

}  // namespace memberform
