#pragma once

namespace memberform {

// The one line left on the screen when the program ends normally.
inline constexpr char kCreditLine[] = "ZuM Application Form \xFA coded by Quillpen of ZuM";

// Runs the whole program on the installed backend; returns its exit code:
// 0, a file-error number, or 255 after Ctrl+Break.
int RunMemberform();

// The menu on the title screen, which must be shown: leaves the choice in
// gState.selectedType (None for quit). Returns false on Ctrl+Break.
[[nodiscard]] bool ChooseApplicationType();

}  // namespace memberform
