// Finds a file on disk whose name differs only in letter case from the one asked for.
#pragma once

#include <string>

namespace case_path {

// Resolves path component by component, matching each one without regard to ASCII case in
// its folder when the exact name is missing. True and the path found when every component
// exists; the exact spelling wins over other case variants.
bool resolve(const char *path, std::string *found);

}  // namespace case_path
