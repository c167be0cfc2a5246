#include "reader/conditional_check.h"

// Not built yet: every file passes.
bool CheckConditionalBlocks(const std::string&) { return true; }
