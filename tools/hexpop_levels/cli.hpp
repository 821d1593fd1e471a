#pragma once
// The hexpop-levels command line, callable in-process (the tests drive it).
//   dump FILE            every row of a level table file, one per line
//   check [DIR]          validate a compiled data directory or a stage source directory
//   build SRC_DIR OUT    compile stage sources into the runtime files
// Returns the process exit code: 0 on success, non-zero on any problem.
#include <ostream>
#include <string>

namespace hexpop_levels {

struct CliDefaults {
    std::string dataDir;    // check's DIR when none is given
    std::string assetsDir;  // check's --assets when none is given
};

int RunCli(int argc, const char* const* argv, const CliDefaults& defaults, std::ostream& out, std::ostream& err);

}  // namespace hexpop_levels
