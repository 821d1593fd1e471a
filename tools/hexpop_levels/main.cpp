// hexpop-levels: inspect, validate and compile the game's level data.
#include <iostream>

#include "tools/hexpop_levels/cli.hpp"

int main(int argc, char** argv) {
    return hexpop_levels::RunCli(argc, argv, {HEXPOP_LEVELS_DEFAULT_DATA, HEXPOP_LEVELS_DEFAULT_ASSETS}, std::cout,
                                 std::cerr);
}
