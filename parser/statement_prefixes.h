// StatementPrefixes: what the statement level passes over in a declaration
// because it names nothing the declaration declares. It sees each token of
// the statement level first, with the rest of its line ahead, and says
// whether the statement level takes it.
//
// An operator's name: after "operator", its symbols up to the "(" are part
// of the name, so a "<" among them opens no template arguments.
// A wrapper macro and its parentheses: __declspec(...), __attribute__(...),
// and first in a statement a word of capitals ending in "_" (STDAPI_(BOOL)).
// The macro around the parameters of an old prototype: deflate OF((...)).
// The parentheses around a function's name: int (lua_gettop) (lua_State*).
#ifndef RUKC_PARSER_STATEMENT_PREFIXES_H_
#define RUKC_PARSER_STATEMENT_PREFIXES_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/word_splitter.h"

class StatementPrefixes : private WordTaker {
 public:
  // A new code line: the tokens that come next are views of `line`, which
  // must stay valid until the next line.
  void StartLine(std::string_view line) {
    line_ = line;
    name_close_ = nullptr;
  }
  // The line is done with: until the next StartLine nothing is looked
  // ahead at.
  void EndLine() { StartLine({}); }

  // A token at the statement level, at brace depth `brace` and paren depth
  // `paren` (before its own), `first` when nothing of the statement has
  // been collected yet; true when the statement level passes it over.
  bool PassesOver(std::string_view token, std::int32_t brace, std::int32_t paren, bool first);

  // True while the symbols of an operator's name are coming.
  bool in_operator_name() const { return in_operator_name_; }

 private:
  // True when the token after `token` on its line is `next`.
  bool NextIs(std::string_view token, std::string_view next);
  // The text of the line after `token`; empty when `token` is no view of
  // the line.
  std::string_view RestAfter(std::string_view token) const;
  // Up to `count` tokens of RestAfter(token), in ahead_.
  void LookAhead(std::string_view token, std::size_t count);
  bool Take(std::size_t index) override { return index + 1 < wanted_; }

  std::string_view line_;
  WordViews ahead_;
  std::size_t wanted_ = 0;
  bool in_operator_name_ = false;
  // A wrapper's parentheses being passed over: how many are open, and the
  // brace depth of its word.
  bool in_wrapper_ = false;
  std::int32_t wrapper_parens_ = 0;
  std::int32_t wrapper_brace_ = 0;
  // Where the ")" after a name in parentheses is in the line, to be
  // passed over when it comes.
  const char* name_close_ = nullptr;
};

#endif  // RUKC_PARSER_STATEMENT_PREFIXES_H_
