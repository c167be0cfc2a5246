// The extern context: an external variable (V, T), an external function's
// name (x) with its parameter list passed over, and a linkage block, whose
// declarations are read at the depth around it.
#ifndef RUKC_PARSER_EXTERN_CONTEXT_H_
#define RUKC_PARSER_EXTERN_CONTEXT_H_

#include "parser/scan_state.h"

// A token with the extern context on top. `previous` is the token before it
// on the line, null for the first.
void TakeExtern(ScanState& scan, const ScanToken& token, const ScanToken* previous);

#endif  // RUKC_PARSER_EXTERN_CONTEXT_H_
