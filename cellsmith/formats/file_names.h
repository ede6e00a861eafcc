#pragma once
#include <string>
#include <vector>

namespace cellsmith {

// Names on this file system may be long, keep their letter case and hold
// several dots. A path's folder is what comes up to its last "/" (kept), its
// name the rest; a name's extension follows its last ".", its base is what
// comes before. A name ending in "." has no extension and keeps the dot in
// its base, so base and extension always join back to the same name.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
std::string BaseOf(const std::string& name);
std::string ExtensionOf(const std::string& name);
// base + "." + extension, or the base alone when the extension is empty.
std::string JoinName(const std::string& base, const std::string& extension);

// The load browser's 12-character slot texts, one for each name in listing
// order. A name DOS could hold (a base of 1-8 characters without a ".", an
// extension of at most 3) is shown as it is, padded; any other as DOS showed
// long names: the first six characters of the base in upper case, "~" and a
// number counting the names of that start in listing order (GENERA~1.ANS,
// GENERA~2.ANS), so that no two slots read the same.
std::vector<std::string> SlotTexts(const std::vector<std::string>& names);

}  // namespace cellsmith
