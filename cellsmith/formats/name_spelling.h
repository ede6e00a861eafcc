#pragma once
#include <string>

namespace cellsmith {

// The dialogs type and show names as CP437 bytes, the screen's own; the file
// system spells them in the locale's character set. Only a UTF-8 locale
// (LC_ALL, else LC_CTYPE, else LANG) changes anything: elsewhere the bytes
// are the name.
bool LocaleIsUtf8();

// A name typed in a dialog as the file system spells it: each letter above
// 127 becomes its UTF-8 form. Text that is UTF-8 already, such as a name the
// file system gave that could not be shown in CP437, stays as it is.
std::string FileSystemName(const std::string& typed);

// A name the file system gave, as a dialog shows it and the artist edits it:
// its letters in CP437 when CP437 has them all, else the name as it is.
std::string DialogName(const std::string& name);

}  // namespace cellsmith
