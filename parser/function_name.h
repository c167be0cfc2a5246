// The name of the function that one collected declaration text declares or
// defines: the last word before its parameter list.
#ifndef RUKC_PARSER_FUNCTION_NAME_H_
#define RUKC_PARSER_FUNCTION_NAME_H_

#include <string>
#include <string_view>

#include "text/diagnostics.h"

// Sets `name` to the word that stands before the first "(" word of
// `declaration` (words as GetWord splits them) and returns true. A text that
// begins with "(" gives the empty name. False, leaving `name` alone, when the
// text is empty, has no "(", has "=" before its first "(" (an initialised
// variable) or has a word containing "operator" before that "(" word. After a
// word containing "template", words between "<" and ">" are passed over, so
// template parameters never become the name. The word splitter's messages go
// to `diagnostics`.
bool GetFunctionName(std::string_view declaration, std::string* name, Diagnostics* diagnostics);

#endif  // RUKC_PARSER_FUNCTION_NAME_H_
