// The typedef context of the declaration scan: each name a typedef declares
// (kind t), the tag of a structure, union or enumeration it names (s, g),
// and the enumerators of a typedef'd enumeration's body (e).
#ifndef RUKC_PARSER_TYPEDEF_CONTEXT_H_
#define RUKC_PARSER_TYPEDEF_CONTEXT_H_

#include "parser/scan_state.h"

// A token with the typedef context on top; its ";" at depth 0 ends it.
void TakeTypedef(ScanState& scan, const ScanToken& token);

#endif  // RUKC_PARSER_TYPEDEF_CONTEXT_H_
