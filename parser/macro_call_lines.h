// Lines that are one macro call without a ";" (DECLARE_DYNCREATE(CView),
// DECLARE_MESSAGE_MAP(), NAMESPACE_BEGIN(x)): such a line is held back
// until the next line with tokens shows whether it began a declaration (a
// function head before its body, a constructor before its initialiser
// list) or stood alone, and is then scanned or dropped.
#ifndef RUKC_PARSER_MACRO_CALL_LINES_H_
#define RUKC_PARSER_MACRO_CALL_LINES_H_

#include <string_view>

#include "parser/scan_state.h"

// True when the line's tokens are exactly a name W (no keyword), "(", any
// tokens, and the ")" that balances that "(", with no ";", met at file
// level (no context on top, brace depth 0) or in a class body (the class
// context on top, brace depth 1), outside parentheses and template
// arguments and not after an "=". The heads of COM interfaces are no such
// lines.
bool IsMacroCallLine(const ScanState& scan);

// True when a line whose first token is `first` shows that the held line
// stood alone: a directive, a "}", or a name other than those that go on
// a function head (const, volatile, throw, noexcept, override, final, try).
bool EndsMacroCallLine(std::string_view first);

#endif  // RUKC_PARSER_MACRO_CALL_LINES_H_
