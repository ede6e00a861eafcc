#pragma once
#include <string>

#include "cellsmith/formats/file_format.h"

namespace cellsmith {

// The format box of the save dialog: B, I, A, T or Enter (Binary) choose,
// Esc cancels (false).
bool ChooseSaveFormat(FileFormat& format);

// The name and extension fields and the write, for a chosen format.
void AskNameAndSave(std::string& fileName, FileFormat format);

}  // namespace cellsmith
