// The parser objects: one stands for one source file during a run.
//
//   Parser        holds the source path
//   ParserCType   adds AnalyzeFunctions (a default that does nothing) and the
//                 analysis of one collected declaration
//   ParserC       the C and C++ parser: the function scan, the declaration
//                 scan and the conditional block check
//
// The objects keep no state between operations: each scan opens the file
// named by the source path with its own reader.
#ifndef RUKC_PARSER_PARSER_H_
#define RUKC_PARSER_PARSER_H_

#include <string>

#include "text/record_list.h"
#include "text/word_list.h"

class Parser {
 public:
  explicit Parser(std::string source_path) : sourcePath(std::move(source_path)) {}
  virtual ~Parser() = default;

  // The path of the source file, held whole.
  const std::string sourcePath;
};

class ParserCType : public Parser {
 public:
  using Parser::Parser;

  // Appends records of the function and method heads of the file. This
  // version does nothing and returns true.
  virtual bool AnalyzeFunctions(RecordList* records, bool with_line, int mode,
                                bool allow_duplicates, bool full_text);

  // The analysis of one declaration's statement tokens (a closing ";" last)
  // into declared-name entries "NAME KIND", KIND one of V, T, p, e.
  // Fills `entries` (emptied first); false for fewer than two tokens.
  static bool AnalyzeDeclaration(const WordList& tokens, WordList* entries);
  // Rewrites a declaration of several comma-separated names into one
  // single-name statement per name, the shared data type in front.
  static bool MultiStr2MonoStr(const WordList& tokens, WordList* statements);
  // Finds the declared name and its kind in the words of one statement.
  static bool AnaryzeVariable1(const WordList& words, std::string* entry);
};

class ParserC : public ParserCType {
 public:
  using ParserCType::ParserCType;

  // The scan of function and method heads at brace depth 0: records
  // "NAME\tLINE\tf" for definitions and "NAME\tLINE\tp" for declarations
  // (the bare name when `with_line` is false). `mode` 0: every definition,
  // 1: definitions without a colon, 2: with a colon, other: none;
  // declarations only for modes below 2. False when the file cannot be opened.
  bool AnalyzeFunctions(RecordList* records, bool with_line, int mode,
                        bool allow_duplicates, bool full_text) override;

  // The declaration scan: appends the records of macros (d), classes (c),
  // structures (s), type names (t), external functions (x), enumerators (e)
  // and declared names (V, T, p, e). False, appending nothing, when the file
  // cannot be opened.
  virtual bool ScanDeclarations(bool allow_duplicates, RecordList* records);

  bool CheckConditionalBlocks(const std::string& path);

  // Splits a declared-name entry at its first blank into name and kind.
  static void SplitEntry(const std::string& entry, std::string* name, std::string* kind);
};

#endif  // RUKC_PARSER_PARSER_H_
