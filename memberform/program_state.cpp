#include "memberform/program_state.h"

namespace memberform {

ProgramState gState;

}  // namespace memberform
