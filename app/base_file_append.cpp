#include "app/base_file_append.h"

// Not built yet: nothing is appended.
bool AppendBaseFile(const std::string&, const std::string&) { return false; }
