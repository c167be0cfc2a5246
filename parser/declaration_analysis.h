// The analysis of one collected declaration into its declared names.
//
// A declared-name entry is "NAME KIND": the name, one blank and a kind
// letter, V (variable), T (array), p (parameter list: a function) or e
// (enumeration). The analysis reports texts beyond its old 1024-byte bound
// to `diagnostics` and goes on.
#ifndef RUKC_PARSER_DECLARATION_ANALYSIS_H_
#define RUKC_PARSER_DECLARATION_ANALYSIS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/diagnostics.h"
#include "text/word_list.h"

using WordViewList = std::vector<std::string_view>;

// The analysis with its buffers kept from one declaration to the next: a
// scanner that analyses many declarations keeps one and allocates next to
// nothing once the buffers have grown.
class DeclarationAnalysis {
 public:
  // Analyses one declaration's statement tokens (a closing ";" last) into
  // declared-name entries. Fills `entries` (emptied first); false for fewer
  // than two tokens.
  bool Analyze(const WordList& tokens, WordList* entries, Diagnostics* diagnostics);

  // Rewrites a declaration of several comma-separated names into one
  // single-name statement per name, the shared data type in front. The
  // statements are valid until the next call.
  bool SplitStatements(const WordList& tokens, Diagnostics* diagnostics);
  const WordViewList& statements() const { return statements_; }

 private:
  std::string joined_;           // the tokens with a blank between each two
  std::string parts_text_;       // the comma-separated parts, each ending in ";"
  std::vector<std::size_t> part_ends_;
  std::string data_type_;
  std::string statements_text_;  // the statements one after another
  std::vector<std::size_t> statement_ends_;
  WordViewList pieces_;
  WordViewList words_;
  WordViewList statements_;
  std::string entry_;
};

// Finds the declared name and its kind in the words of one statement.
bool AnaryzeVariable1(const WordViewList& words, std::string* entry, Diagnostics* diagnostics);

#endif  // RUKC_PARSER_DECLARATION_ANALYSIS_H_
