#pragma once

namespace memberform {

// Runs the whole program on the installed backend; returns its exit code.
int RunMemberform();

}  // namespace memberform
