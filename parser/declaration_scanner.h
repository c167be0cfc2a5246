// The declaration scanner: one pass over the code lines of a header,
// following braces, parentheses and keyword contexts, that records the names
// the header declares. It relies on one statement per line, braces for
// bodies and ";" for the end of a declaration; what it misses beyond that,
// it misses on purpose.
#ifndef RUKC_PARSER_DECLARATION_SCANNER_H_
#define RUKC_PARSER_DECLARATION_SCANNER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parser/scan_state.h"
#include "reader/source_file.h"
#include "text/diagnostics.h"
#include "text/record_list.h"
#include "text/word_splitter.h"

class DeclarationScanner : private WordTaker {
 public:
  // Records go to `records` (unique by name unless `allow_duplicates`),
  // messages to `diagnostics`; both must outlive the scanner.
  DeclarationScanner(bool allow_duplicates, RecordList* records, Diagnostics* diagnostics)
      : scan_(allow_duplicates, records, diagnostics), diagnostics_(diagnostics) {
    scan_.SetLine(&line_tokens_);
  }
  DeclarationScanner(const DeclarationScanner&) = delete;
  DeclarationScanner& operator=(const DeclarationScanner&) = delete;

  // Takes one complete code line (continued lines joined), which ends on
  // physical line `line_number`.
  void ScanLine(std::string_view line, std::int32_t line_number);

 private:
  // Takes word `i` of the line as a token. A line is split whole before any
  // of it is handled, so the rules can look ahead on it; a directive line is
  // handled as it is split (false ends the split).
  bool Take(std::size_t i) override;
  // Handles the line's tokens from `first` on, as far as they can change
  // anything.
  void RunTokens(std::size_t first);
  // Splits `line` into the line's tokens.
  void Split(std::string_view line);
  // Scans `line`, just split, which ends on physical line `line_number`; a
  // macro call line is held back instead when `may_hold`.
  void ScanSplitLine(std::string_view line, std::int32_t line_number, bool may_hold);
  // True while a class head waits for its name, which is looked for ahead
  // on the line.
  bool NamesAClass() const;
  // False once the rest of the line can change nothing.
  bool GoesOn() const;
  void HandleToken(std::size_t i);
  void TrackBody(std::string_view token);

  ScanState scan_;
  Diagnostics* const diagnostics_;
  WordViews line_words_;
  std::vector<ScanToken> line_tokens_;
  bool streaming_ = false;  // the tokens are handled as they are split
  // A macro call line held back, until the next line with tokens.
  bool held_ = false;
  std::string held_text_;
  std::int32_t held_number_ = 0;
};

// Scans `source` and appends the keyword records of the names it declares:
// macros (d), classes (c), structures and tags (s), enumerations (g), type
// names (t), external functions (x), inline functions (f), enumerators (e)
// and declared names (V, T, p, e). Unique by name unless
// `allow_duplicates`; messages go to `diagnostics`. Memory that runs out
// ends it with std::bad_alloc.
void ScanDeclarations(const SourceFile& source, bool allow_duplicates, RecordList* records,
                      Diagnostics* diagnostics);

#endif  // RUKC_PARSER_DECLARATION_SCANNER_H_
