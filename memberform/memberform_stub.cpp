/*
 * Returns success at once, without drawing, reading keys or touching gState.
 */
#include "memberform/memberform.h"

namespace memberform {

int RunMemberform() { return 0; }

}  // namespace memberform
