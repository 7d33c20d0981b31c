/*
 * Runs CliMain with the Towerwise traits; its result is the exit code.
 */
#include "shell/cli.h"

int main(int argc, char** argv) { return zw::CliMain(zw::kTowerwiseTraits, argc, argv); }
