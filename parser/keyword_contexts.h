// The keyword contexts of the declaration scan: each watches for the name
// its keyword introduces, records it, and decides when its context ends,
// through the transitions of ScanState. A class body's members go down to
// the statement level.
#ifndef RUKC_PARSER_KEYWORD_CONTEXTS_H_
#define RUKC_PARSER_KEYWORD_CONTEXTS_H_

#include "parser/scan_state.h"

// Hands `token` to the handler of the context on top (not ContextKind::None).
// `previous` is the token before it on the line, null for the first.
void TakeInContext(ScanState& scan, const ScanToken& token, const ScanToken* previous);

#endif  // RUKC_PARSER_KEYWORD_CONTEXTS_H_
