/*
 * Defines a two-argument reelpak_main that does nothing and returns 0.
 */
#include "reelpak/reelpak.h"

namespace reelpak {

int reelpak_main(int, char**) { return 0; }

}  // namespace reelpak
