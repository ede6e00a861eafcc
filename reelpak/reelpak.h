#pragma once

namespace reelpak {

// The program's entry: converter or player by its own file's length.
int reelpak_main(int argc, char** argv);

}  // namespace reelpak
