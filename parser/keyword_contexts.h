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

// A "#define" first on its line anywhere but at file level outside every
// context (where the define context takes it): records the macro's name
// (d), and the rest of the line is passed over, its braces too; nothing
// else changes. True when `token` was such a "#define".
bool TakeInnerDefine(ScanState& scan, const ScanToken& token);

#endif  // RUKC_PARSER_KEYWORD_CONTEXTS_H_
