#pragma once
// Text helpers of the framework.
#include <map>
#include <string>
#include <string_view>
#include <vector>

class ZelString {
public:
    // One frame: "class", "method", "file", "line" (decimal text).
    using Frame = std::map<std::string, std::string>;

    // The frames of a stack-trace text, one per matching line. The lines are
    // split at "\n"; one line (the second when there are at least three, else
    // the first) chooses the pattern: with file information
    //   <class>.<method> (<args>) ...[/|\]<file>:<line>
    // when it matches that line exactly once, else without file information
    //   <class>.<method> (<args>)
    // when that matches exactly once, else there are no frames. Without a
    // file the file is the class and the line "0"; a file "<filename
    // unknown>" likewise becomes the class, with line "0".
    static std::vector<Frame> ParseStackTraceString(std::string_view stackTrace);
};
