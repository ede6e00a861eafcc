/*
 * Hands the command line to RunCellsmith and returns its exit code.
 */
#include "cellsmith/app/run_cellsmith.h"

int main(int argc, char** argv) { return cellsmith::RunCellsmith(argc, argv); }
