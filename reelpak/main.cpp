#include "reelpak/reelpak.h"

int main(int argc, char** argv) { return reelpak::reelpak_main(argc, argv); }
