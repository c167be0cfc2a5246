// The parser objects: one stands for one source file during a run.
//
//   Parser        holds the source file, read once
//   ParserCType   adds AnalyzeFunctions (a default that does nothing); the
//                 analysis of one collected declaration is in
//                 parser/declaration_analysis.h
//   ParserC       the C and C++ parser: the function scan, the declaration
//                 scan and the conditional block check
//
// Each operation reads the source's bytes with a reader of its own and
// writes its messages to the diagnostics it is handed.
#ifndef RUKC_PARSER_PARSER_H_
#define RUKC_PARSER_PARSER_H_

#include <string>

#include "reader/source_file.h"
#include "text/diagnostics.h"
#include "text/record_list.h"
#include "text/word_list.h"

class Parser {
 public:
  explicit Parser(SourceFile source)
      : sourcePath(source.path), source_(std::move(source)) {}
  virtual ~Parser() = default;

  // The path of the source file, held whole.
  const std::string sourcePath;

 protected:
  const SourceFile& source() const { return source_; }

 private:
  const SourceFile source_;
};

class ParserCType : public Parser {
 public:
  using Parser::Parser;

  // Appends records of the function and method heads of the file. This
  // version does nothing and returns true.
  virtual bool AnalyzeFunctions(RecordList* records, bool with_line, int mode,
                                bool allow_duplicates, bool full_text, Diagnostics* diagnostics);
};

class ParserC : public ParserCType {
 public:
  using ParserCType::ParserCType;

  // The scan of function and method heads at brace depth 0: records
  // "NAME\tLINE\tf" for definitions and "NAME\tLINE\tp" for declarations
  // (the bare name when `with_line` is false). `mode` 0: every definition,
  // 1: definitions without a colon, 2: with a colon, other: none;
  // declarations only for modes below 2.
  bool AnalyzeFunctions(RecordList* records, bool with_line, int mode, bool allow_duplicates,
                        bool full_text, Diagnostics* diagnostics) override;

  // The declaration scan: appends the records of macros (d), classes (c),
  // structures (s), type names (t), external functions (x), enumerators (e)
  // and declared names (V, T, p, e).
  virtual bool ScanDeclarations(bool allow_duplicates, RecordList* records,
                                Diagnostics* diagnostics);

  // See reader/conditional_check.h.
  bool CheckConditionalBlocks(Diagnostics* diagnostics) const;

  // The check and, when it passes, the declaration scan, in one reading of
  // the file (parser/check_and_scan.h).
  bool CheckAndScanDeclarations(bool allow_duplicates, RecordList* records,
                                Diagnostics* check_messages, PendingDiagnostics* scan_messages);
};

#endif  // RUKC_PARSER_PARSER_H_
