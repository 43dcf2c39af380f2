// Where the program's resources (pictures, window templates, strings, help
// pages) are: found at run time from the program's own location, so that a
// built or installed program can be moved without losing them.
//
// The folder is, in this order:
// - $YUBO_RESOURCE_DIR when it is set and not empty (tests, a moved tree);
// - <folder of the executable>/resources, the link a build folder keeps to
//   its checkout's resources/;
// - <folder of the executable>/../share/yubo-editor, the installed layout
//   (bin/ beside share/).
// A candidate counts only when it is a folder holding images/.  When none
// does, the installed path is returned, so that look-ups fail with a path a
// user recognises in the message.
#pragma once

#include <string>

namespace os {

// The name of the variable that overrides the search.
constexpr const char* kResourceDirVariable = "YUBO_RESOURCE_DIR";

// The resource folder, searched once and kept for the run.
const std::string& ResourceDir();

// The search itself: `overrideDir` is the variable's value (null when unset),
// `exeDir` the executable's folder (empty when unknown).
std::string FindResourceDir(const char* overrideDir, const std::string& exeDir);

// The folder of the running executable, empty when the system doesn't say.
std::string ExecutableDir();

}  // namespace os
