// ScanDepths: the depths the declaration scan follows, and the only ways
// they change. The scan counts brackets where its rules say so and not
// elsewhere (a skipped token counts nothing), so each change is named for
// the step that makes it.
#ifndef RUKC_PARSER_SCAN_DEPTHS_H_
#define RUKC_PARSER_SCAN_DEPTHS_H_

#include <cstdint>
#include <vector>

#include "text/literal_scan.h"

class ScanDepths {
 public:
  // Open "{" minus "}" as far as the rules count them.
  std::int32_t brace() const { return brace_; }
  // Open "(" minus ")" of the statement, and that before its last token.
  std::int32_t paren() const { return paren_; }
  std::int32_t previous_paren() const { return previous_paren_; }
  // Open "[" minus "]" of the statement.
  std::int32_t bracket() const { return bracket_; }
  // The running brace count of the line while a parameter list is open.
  std::int32_t body() const { return body_; }
  // The brace depth at which the current enumeration began.
  std::int32_t enumeration() const { return enumeration_; }

  // A token's braces counted ("advance").
  void CountBraces(const BracketCounts& counts) { brace_ += counts.braces; }
  // A token of the statement level: its parentheses and brackets.
  void CountStatementToken(const BracketCounts& counts) {
    previous_paren_ = paren_;
    paren_ += counts.parens;
    bracket_ += counts.brackets;
  }
  // A token of a typedef: its parentheses only.
  void CountParens(const BracketCounts& counts) { paren_ += counts.parens; }
  // The ";" that ends a statement closes whatever parentheses it left open.
  void EndStatement() { paren_ = 0; }

  // A line starts the body count at the brace depth.
  void StartLine() { body_ = brace_; }
  void OpenBody() { ++body_; }
  void CloseBody() { --body_; }
  // A method body closed in a class body: the scan is back in that body.
  void BackInClassBody() { brace_ = 1; }
  // A function body closed at file level: the scan is back there.
  void BackAtFileLevel() { brace_ = 0; }

  void OpenEnumeration(std::int32_t at) { enumeration_ = at; }

  // The "{" of a linkage block (extern "C" {) or a namespace is not
  // counted, so its declarations are read at the depth around it; the "}"
  // met at that depth closes it, uncounted too (true).
  void OpenUncountedBlock() { uncounted_.push_back(brace_); }
  bool CloseUncountedBlock() {
    if (uncounted_.empty() || uncounted_.back() != brace_) return false;
    uncounted_.pop_back();
    return true;
  }

 private:
  std::int32_t brace_ = 0;
  std::int32_t paren_ = 0;
  std::int32_t previous_paren_ = 0;
  std::int32_t bracket_ = 0;
  std::int32_t body_ = 0;
  std::int32_t enumeration_ = 0;
  std::vector<std::int32_t> uncounted_;  // brace depths of the open ones
};

#endif  // RUKC_PARSER_SCAN_DEPTHS_H_
