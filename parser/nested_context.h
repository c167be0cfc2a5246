// The context of a class, structure or union declared in a class body: its
// name (c, or s for a structure or union), its body passed over, and the
// members it declares after the body (V); the class context comes back at
// its end.
#ifndef RUKC_PARSER_NESTED_CONTEXT_H_
#define RUKC_PARSER_NESTED_CONTEXT_H_

#include "parser/scan_state.h"

// A token with the nested context on top.
void TakeNested(ScanState& scan, const ScanToken& token);

#endif  // RUKC_PARSER_NESTED_CONTEXT_H_
