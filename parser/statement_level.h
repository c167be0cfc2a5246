// The handling of a token outside every keyword context, and the statement
// level: the keywords that open a context or end a statement, and the
// tokens collected for the analysis of a declaration at its ";". The keyword
// contexts hand the members of a class body down here.
#ifndef RUKC_PARSER_STATEMENT_LEVEL_H_
#define RUKC_PARSER_STATEMENT_LEVEL_H_

#include <string_view>

#include "parser/scan_state.h"

// The directives that end a statement: #if, #ifdef, #ifndef, #else, #endif,
// #include, #undef and #pragma.
bool IsEndingDirective(std::string_view token);

// A token with no keyword context on top, or a member of a class body: its
// braces are counted, and at brace depth 0 or in a class body it goes to the
// statement level.
void TakeGeneral(ScanState& scan, const ScanToken& token);

// A token at the statement level, its braces already counted: the keywords
// that open a context or end a statement, and the declaration's tokens.
void TakeStatementLevel(ScanState& scan, const ScanToken& token);

#endif  // RUKC_PARSER_STATEMENT_LEVEL_H_
