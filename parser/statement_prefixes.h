// StatementPrefixes: what the statement level passes over in a declaration
// because it names nothing the declaration declares. It sees each token of
// the statement level first and says whether the statement level takes it.
//
// An operator's name: after "operator", its symbols up to the "(" are part
// of the name, so a "<" among them opens no template arguments.
#ifndef RUKC_PARSER_STATEMENT_PREFIXES_H_
#define RUKC_PARSER_STATEMENT_PREFIXES_H_

#include <string_view>

class StatementPrefixes {
 public:
  // A token at the statement level; true when the statement level passes
  // it over.
  bool PassesOver(std::string_view token);

  // True while the symbols of an operator's name are coming.
  bool in_operator_name() const { return in_operator_name_; }

 private:
  bool in_operator_name_ = false;
};

#endif  // RUKC_PARSER_STATEMENT_PREFIXES_H_
