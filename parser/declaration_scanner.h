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

#include "parser/context_stack.h"
#include "parser/declaration_analysis.h"
#include "parser/line_bound_text.h"
#include "parser/name_map.h"
#include "parser/scan_depths.h"
#include "reader/source_file.h"
#include "text/diagnostics.h"
#include "text/literal_scan.h"
#include "text/record_list.h"
#include "text/word_list.h"
#include "text/word_splitter.h"

class DeclarationScanner : private WordTaker {
 public:
  // Records go to `records` (unique by name unless `allow_duplicates`),
  // messages to `diagnostics`; both must outlive the scanner.
  DeclarationScanner(bool allow_duplicates, RecordList* records, Diagnostics* diagnostics)
      : allow_duplicates_(allow_duplicates), records_(records), diagnostics_(diagnostics) {}
  // Its views point into its own members.
  DeclarationScanner(const DeclarationScanner&) = delete;
  DeclarationScanner& operator=(const DeclarationScanner&) = delete;

  // Takes one complete code line (continued lines joined), which ends on
  // physical line `line_number`.
  void ScanLine(std::string_view line, std::int32_t line_number);

 private:
  // A token of the line being scanned, with the balances of its brackets
  // worked out once.
  struct Token {
    // Built in place, like the splitter's words.
    Token(std::string_view t, BracketCounts c) : text(t), counts(c) {}
    std::string_view text;
    BracketCounts counts;
  };

  // The token loop (declaration_scanner.cpp) calls the keyword contexts
  // (keyword_contexts.cpp), which call the statement level
  // (statement_level.cpp); no file calls back up.
  // Takes word `i` of the line as its next token and handles it; false
  // once the rest of the line can change nothing.
  bool Take(std::size_t i) override;
  void HandleToken(std::size_t i);
  void TrackBody(std::string_view token);

  // The statement level and the records.
  void HandleStatementLevel(const Token& token);
  enum class Keyword { kHandled, kCollected, kPlain };
  Keyword DispatchKeyword(std::string_view token);
  void CollectStatementToken(const Token& token);
  // Counts the token's braces into the depth ("advance"; a skip does not).
  void Advance(const Token& token) { depths_.CountBraces(token.counts); }
  // A declaration ends: its tokens and their lines go.
  void DropDeclaration();
  void EndStatement();

  // Records.
  void AddRecord(const std::string& record, RecordClass what);
  // The current line's number in decimal.
  std::string_view LineNumberText();
  // NAME TAB LINE TAB KIND with the current line.
  void AddLineRecord(std::string_view name, char kind);
  // What a list of statement tokens is: an enumeration body (its declared
  // names are enumerators, kind e), a declaration, or a member function
  // closed at its body's "}" in a class body.
  enum class Collected { kEnumerators, kDeclaration, kMemberBody };
  // Analyses the statement tokens and records every declared name, with its
  // own kind or, for enumerators, the kind e.
  void EmitDeclaredNames(Collected what);

  // The keyword contexts: each watches for the name its keyword
  // introduces, records it, and decides when the context ends; outside them
  // a token goes through HandleGeneral.
  void HandleGeneral(std::size_t i);
  void HandleKeywordContext(std::size_t i);
  void HandleDefine(const Token& token);
  void HandleClass(std::size_t i);
  void HandleTypedef(const Token& token);
  void TakeTypedefWord(std::string_view token);
  void CloseTypedefEnumBody();
  // The typedef's current name as a t record, unless a body's "}" was the
  // last thing recorded.
  void RecordTypedefName();
  void HandleStruct(const Token& token);
  void EndStructure();
  // Opens an enumeration whose braces begin at brace depth `depth`.
  void PushEnum(std::int32_t depth);
  void HandleEnum(const Token& token);
  // A token of an enumeration body, collected for the analysis with its line.
  void CollectEnumBodyToken(std::string_view token);
  // Analyses the collected body, ended by `end`, into e records.
  void EmitEnumerators(std::string_view end);
  void HandleExtern(std::size_t i);
  void HandleUsing(std::string_view token);
  void HandleTemplate(const Token& token);
  void HandleInline(const Token& token);
  void HandleNamespace(std::string_view token);
  // The keyword context on top ends: none is on top, the declaration
  // collected so far is dropped, and a statement starts.
  void EndContext();

  const bool allow_duplicates_;
  RecordList* const records_;
  Diagnostics* const diagnostics_;

  NameMap registry_;            // token -> line of its first collection, this declaration
  std::string work_text_;       // the class name being cut
  // Held as views of the line while it is scanned.
  LineBoundText record_text_;   // the last record made, or the last token handled
  LineBoundText current_name_;  // last plain word of the statement level, or a line text
  // The line's number, and its decimal text once a record or the registry
  // asks for it (most lines never do): a view of line_digits_.
  std::int32_t line_number_ = 0;
  char line_digits_[16] = {};
  std::string_view line_number_text_;  // empty until asked for
  WordViews line_words_;
  std::vector<Token> line_tokens_;
  WordList statement_tokens_;   // the declaration collected so far
  WordList entries_;            // declared-name entries of the last analysis
  DeclarationAnalysis analysis_;

  ScanDepths depths_;
  ContextStack contexts_;

  // A typedef's own state, anew at each "typedef".
  struct TypedefState {
    void Reset();
    std::int32_t angle_depth = 0;  // open "<" of template arguments
    bool star = false;             // a "*" came in the group in parentheses
    std::string pointer_name;      // the word after that "*"
    bool group_closed = false;     // the last token closed a group at depth 0
    char tag_kind = 0;             // 's' or 'g': the next word names the tag
    bool enum_keyword = false;     // "enum" came, its body not yet
    bool enum_body = false;        // in the body of the typedef'd enumeration
  };
  TypedefState typedef_;
  // An inline function's head, anew at each "inline": the token before its
  // first "(" at depth 0 is its name.
  struct InlineState {
    std::string previous;
    bool name_taken = false;
  };
  InlineState inline_;
  bool enum_tag_taken_ = false;  // the enumeration's name, or its "{", came

  bool statement_start_ = true;   // the previous declaration has ended
  bool line_active_ = false;      // the rest of the line still goes through the contexts
  bool after_paren_ = false;      // a parameter list was opened in this statement
  bool body_opened_ = false;      // a "{" came while after_paren_
  bool in_template_args_ = false;  // between "<" and ">" at the statement level
  bool name_seen_ = false;        // shared by the class, typedef, struct and enum contexts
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
