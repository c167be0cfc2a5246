// The name in a class head: the last word before the base clause or the
// body, past export macros and attributes ("class AFX_EXT_CLASS
// __declspec(novtable) CMyDlg : public CDialog {" names CMyDlg).
#ifndef RUKC_PARSER_CLASS_NAME_H_
#define RUKC_PARSER_CLASS_NAME_H_

#include <cstddef>
#include <string_view>

#include "parser/scan_state.h"

// The name of the class whose head goes on at token `from` of the line:
// the last word before the first "{", ";", "<", ",", a token that begins
// with ":" or any other token that is no word; a word that holds a ":" is
// cut before it and ends the search. A word followed by "(" is passed over
// with its parentheses, final, sealed and abstract are never the name, and
// a word of capital letters, digits and "_" only is not when a word with a
// small letter is there. Empty when there is no such word.
std::string_view ClassNameFrom(const ScanState& scan, std::size_t from);

#endif  // RUKC_PARSER_CLASS_NAME_H_
