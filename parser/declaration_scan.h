// The working state of one declaration scan, shared by the line and
// statement handling (declaration_scanner.cpp) and the keyword contexts
// (keyword_contexts.cpp). Everything lives for one scan of one file.
#ifndef RUKC_PARSER_DECLARATION_SCAN_H_
#define RUKC_PARSER_DECLARATION_SCAN_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "parser/context_stack.h"
#include "parser/name_map.h"
#include "reader/my_file.h"
#include "text/record_list.h"
#include "text/word_list.h"

struct DeclarationScan {
  DeclarationScan(bool allow_duplicates, RecordList* record_list)
      : allowDuplicates(allow_duplicates), records(record_list) {}

  const bool allowDuplicates;
  RecordList* const records;

  NameMap registry;          // token -> line of its first collection, this declaration
  std::string lineText;      // the current logical line
  std::string workText;      // continued lines being joined; the class name being cut
  std::string recordText;    // the last record made, or the last token handled
  std::string currentName;   // last plain word of the statement level, or a line text
  std::string lineNumberText;  // lineNumber in decimal, kept for the token loop
  WordList lineTokens;
  WordList statementTokens;  // the declaration collected so far
  WordList entries;          // declared-name entries of the last analysis

  std::int32_t lineNumber = 1;
  std::int32_t braceDepth = 0;
  std::int32_t parenDepth = 0;
  std::int32_t previousParenDepth = 0;
  std::int32_t bracketDepth = 0;
  std::int32_t bodyDepth = 0;  // brace count of the line while afterParen
  std::int32_t enumDepth = 0;  // brace depth at which the enumeration began
  ContextStack contexts;
  // Brace depths at which linkage blocks (extern "C" {) opened: their "{"
  // is not counted, so the "}" that meets one of them is not counted either.
  std::vector<std::int32_t> linkageDepths;

  bool continued = false;       // the last code line ended with a backslash
  bool statementStart = true;   // the previous declaration has ended
  bool lineActive = false;      // the rest of the line still goes through the contexts
  bool afterParen = false;      // a parameter list was opened in this statement
  bool bodyOpened = false;      // a "{" came while afterParen
  bool inTemplateArgs = false;  // between "<" and ">" at the statement level
  bool nameSeen = false;        // shared by the class, typedef, struct and enum contexts
};

// Handles one logical line of the reader with its kind.
void ScanLine(DeclarationScan* scan, LineKind kind);

// Adds `token`'s brace balance to the brace depth ("advance"; a skip just
// returns).
void Advance(DeclarationScan* scan, const std::string& token);

// Empties the statement tokens and the registry: a declaration ends.
void DropDeclaration(DeclarationScan* scan);

// Appends the record text, formatted by the caller, to the record list.
void AddRecord(DeclarationScan* scan);
// Formats NAME TAB LINE TAB KIND with the current line into the record
// text and appends it.
void AddLineRecord(DeclarationScan* scan, const std::string& name, char kind);

// Analyses the statement tokens and records every declared name, with its
// own kind or, for `as_enumerators`, the kind e.
void EmitDeclaredNames(DeclarationScan* scan, bool as_enumerators);

// The handling of a token outside every keyword context.
void HandleGeneral(DeclarationScan* scan, std::size_t i);

// The handler of the context at the top of the stack (not None).
void HandleKeywordContext(DeclarationScan* scan, std::size_t i);

#endif  // RUKC_PARSER_DECLARATION_SCAN_H_
