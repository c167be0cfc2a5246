// The forms of COM interfaces the declaration scan reads as classes: the
// interface heads of MIDL and of the DECLARE_INTERFACE macros, a structure
// with a base clause, and the STDMETHOD members.
#ifndef RUKC_PARSER_COM_INTERFACES_H_
#define RUKC_PARSER_COM_INTERFACES_H_

#include <cstddef>

#include "parser/scan_state.h"

// At brace depth 0 with no context on top, a line that begins with an
// interface head opens a class context for it, and the rest of the line
// goes on in that context:
//   MIDL_INTERFACE("...") [DECLSPEC_NOVTABLE]
//   interface DECLSPEC_UUID("...") [DECLSPEC_NOVTABLE]
//   DECLSPEC_UUID("...") DECLSPEC_NOVTABLE
// each with the class name still to come (on this line or the next), and
//   DECLARE_INTERFACE(N)  DECLARE_INTERFACE_(N, ...)  DECLARE_INTERFACE_IID_(N, ...)
// which record N (c). Returns the index of the line's first token after the
// head, 0 when the line has none.
std::size_t TakeInterfaceHead(ScanState& scan);

// True when "struct", the token at hand, heads a structure with a base
// clause ("struct IFoo : public IUnknown"): it is read as a class.
bool StructHasBase(const ScanState& scan);

// At the statement level at paren depth 0, STDMETHOD(Name) and
// STDMETHOD_(type, Name), the token at hand followed by "(": the macro and
// its parentheses are passed over but the last word before the first ")",
// so the member reads as Name(...). True when it was such a token.
bool PassOverMethodMacro(ScanState& scan, const ScanToken& token);

#endif  // RUKC_PARSER_COM_INTERFACES_H_
