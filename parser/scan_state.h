// ScanState: what one declaration scan knows between two tokens (the
// depths, the context stack, the flags, the texts, the declaration collected
// so far), the records it makes, and the transitions by which a statement
// or a context ends. The token loop, the statement level and the keyword
// contexts all work on one ScanState, and none of them ends a statement or a
// context but through a transition named here.
#ifndef RUKC_PARSER_SCAN_STATE_H_
#define RUKC_PARSER_SCAN_STATE_H_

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
#include "parser/statement_prefixes.h"
#include "text/diagnostics.h"
#include "text/literal_scan.h"
#include "text/record_list.h"
#include "text/word_list.h"

// A token of the line being scanned, with the balances of its brackets
// worked out once.
struct ScanToken {
  // Built in place, like the splitter's words.
  ScanToken(std::string_view t, BracketCounts c) : text(t), counts(c) {}
  std::string_view text;
  BracketCounts counts;
};

// A typedef's own state, anew at each "typedef".
struct TypedefState {
  void Reset();
  std::int32_t base_depth = 0;   // the brace depth it began at: 1 in a class body
  std::int32_t angle_depth = 0;  // open "<" of template arguments
  std::string pointer_name;      // the word after that "*"
  bool group_closed = false;     // the last token closed a group at depth 0
  char tag_kind = 0;             // 's' or 'g': the next word names the tag
  bool enum_keyword = false;     // "enum" came, its body not yet
  bool enum_body = false;        // in the body of the typedef'd enumeration
};

// A using's own state, anew at each "using": "using NAME =" declares a
// type.
struct UsingState {
  std::int32_t base_depth = 0;  // the brace depth it began at: 1 in a class body
  int tokens = 0;               // the tokens after "using" so far, up to two
  std::string first;            // the first of them, when a word
};

// A template head's own state, anew at each "template".
struct TemplateState {
  bool member = false;          // in a class body: its angles are counted
  std::int32_t base_depth = 0;  // the brace depth it began at
  std::int32_t angle_depth = 0; // open "<" of the parameter list
};

// An extern declaration's own state, anew at each "extern".
struct ExternState {
  bool linkage = false;          // "extern" then a string literal ("C")
  bool first_on_line = false;    // no token after "extern" on its line yet
  std::int32_t angle_depth = 0;  // open "<" of template arguments
  WordList tokens;               // its tokens outside template arguments
  bool in_parens = false;        // a "(" came: a function's parameter list
  std::int32_t paren_depth = 0;  // open "(" of it
};

// A class, structure or union declared in a class body: its head, its
// body (passed over) and the declarators after it.
struct NestedState {
  enum class Phase { kHead, kBody, kTail };
  Phase phase = Phase::kHead;
  std::int32_t base_depth = 0;   // the brace depth of the class body it is in
  char kind = 's';               // c after "class", s after "struct" or "union"
  bool name_taken = false;       // its first word came
  std::int32_t bracket_depth = 0;
  std::string declarator;        // the last word after the body, not yet recorded
};

// An inline function's head, anew at each "inline": the token before its
// first "(" at depth 0 is its name.
struct InlineState {
  void Reset() {
    previous.clear();
    name_taken = false;
  }
  std::string previous;
  bool name_taken = false;
};

class ScanState {
 public:
  // Records go to `records` (unique by name unless `allow_duplicates`),
  // messages to `diagnostics`; both must outlive the state.
  ScanState(bool allow_duplicates, RecordList* records, Diagnostics* diagnostics)
      : allow_duplicates_(allow_duplicates), records_(records), diagnostics_(diagnostics) {}
  // Its views point into its own members.
  ScanState(const ScanState&) = delete;
  ScanState& operator=(const ScanState&) = delete;

  // A new code line, `line`, ending on physical line `line_number`; its
  // bytes must live until SettleLine.
  void StartLine(std::string_view line, std::int32_t line_number);
  // The vector the lines' tokens are in, set once; it must outlive the
  // state.
  void SetLine(const std::vector<ScanToken>* tokens) { line_tokens_ = tokens; }
  // Token `i` of the line, or null past its end.
  const ScanToken* TokenAt(std::size_t i) const {
    return i < line_tokens_->size() ? &(*line_tokens_)[i] : nullptr;
  }
  // The index of the ")" that balances the "(" at `open`, or the line's
  // last token when none does.
  std::size_t BalancingParen(std::size_t open) const;
  // The line's last token so far; null for a line without tokens.
  const ScanToken* LastToken() const {
    return line_tokens_->empty() ? nullptr : &line_tokens_->back();
  }
  // The tokens after the one at hand up to token `last` are passed over,
  // all but token `keep`, which is handled as any other.
  void PassOverTokens(std::size_t last, std::size_t keep) {
    pass_over_last_ = last;
    pass_over_keep_ = keep;
  }
  // Every token after the one at hand is passed over, body tracking and all.
  void PassOverRestOfLine() { PassOverTokens(kNoToken - 1, kNoToken); }
  bool RestPassedOver() const { return pass_over_last_ == kNoToken - 1; }
  bool PassedOver(std::size_t i) const {
    return pass_over_last_ != kNoToken && i <= pass_over_last_ && i != pass_over_keep_;
  }
  static constexpr std::size_t kNoToken = static_cast<std::size_t>(-1);
  std::size_t token_index = 0;  // the token at hand
  // The line's tokens are done with: the texts that hold views of them
  // take copies.
  void SettleLine();

  // How a statement ends.
  //
  // The tokens collected so far and their lines go; the statement goes on.
  void DropDeclaration();
  // A code line at file level after the end of a statement begins the next
  // declaration, unless the last collected token is "=" (a declaration
  // broken after its "=" goes on).
  void BeginDeclaration();
  // The statement ends; what was collected stays until the next code line
  // at file level begins a declaration (so the rest of this line adds to it).
  void EndStatementAtNextLine() { statement_start_ = true; }
  // The statement ends here, and what was collected with it; the rest of
  // the line goes on.
  void EndStatement();
  // The statement ends with the rest of its line: nothing after it on the
  // line goes through the contexts.
  void EndStatementAndLine();
  // The rest of the line goes through no context; only the braces of a body
  // after a parameter list still count.
  void PassOverLine() { line_active_ = false; }
  // A declaration at its ";": its declared names are recorded, and the
  // statement ends with the rest of its line.
  void EndDeclaration();
  // A method body in a class body closed at its "}": the method is
  // recorded, the statement ends with the line, and the scan is back in the
  // class body.
  void EndMemberBody();
  // A function body at file level closed at its "}": the function is
  // recorded (f), the statement ends with the line, and the scan is back
  // at file level.
  void EndFileBody();

  // How a context begins and ends.
  //
  // Replaces the context on top, a class context included.
  void OpenContext(ContextKind kind) { contexts_.SetTop(kind); }
  // Opens a context over the one on top.
  void PushContext(ContextKind kind) { contexts_.Push(kind); }
  // In a class body "typedef", "using" and "template" open their context
  // over the class context, which comes back when theirs ends; at file
  // level they replace what is on top.
  void OpenTypedef();
  void OpenUsing();
  void OpenTemplate();
  void OpenInline();
  // Opens the extern context for the "extern" at hand.
  void OpenExtern();
  // Opens a class (kind 'c'), structure or union ('s') declared in a class
  // body, over the class context.
  void PushNested(char kind);
  // Opens an enumeration whose braces begin at brace depth `depth`.
  void PushEnum(std::int32_t depth);
  // The context on top ends: none is on top, and the entry stays for the
  // next context to come. A context opened over a class context (a member
  // typedef, using or template) gives the class context back instead, its
  // name already seen, and the statement ends there; true then.
  bool EndContext();
  // The context on top ends and gives its entry back.
  void PopContext() { contexts_.Pop(); }
  // A class declared without a body ends: none is on top, and the entry
  // its "class" took is given back.
  void GiveBackContext() {
    contexts_.SetTop(ContextKind::None);
    contexts_.Lower();
  }

  // Records.
  //
  // NAME TAB LINE TAB KIND with the current line.
  void AddLineRecord(std::string_view name, char kind);
  // What a list of statement tokens is: an enumeration body (its declared
  // names are enumerators, kind e), a declaration, a member function closed
  // at its body's "}" in a class body, or a function closed at its body's
  // "}" at file level (its functions are kind f).
  enum class Collected { kEnumerators, kDeclaration, kMemberBody, kFileBody };
  // Analyses the statement tokens and records every declared name, with its
  // own kind or, for enumerators, the kind e.
  void EmitDeclaredNames(Collected what);
  // Analyses the collected enumeration body, ended by `end`, into e records.
  void EmitEnumerators(std::string_view end);
  // A token collected for the analysis, with the line it was first met on.
  void CollectToken(std::string_view token);
  // A token met on the current line, for the line of a name the analysis
  // finds in it.
  void RegisterToken(std::string_view token);
  // A token of an enumeration body, collected for the analysis with its line.
  void CollectEnumBodyToken(std::string_view token);
  // The current line's number in decimal.
  std::string_view LineNumberText();

  ContextKind top() const { return contexts_.top(); }
  ContextKind below_top() const { return contexts_.below_top(); }
  bool line_active() const { return line_active_; }

  // The state the parts of the scan read and change directly.
  ScanDepths depths;
  LineBoundText record_text;   // the last record made, or the last token handled
  LineBoundText current_name;  // last plain word of the statement level, or a line text
  std::string work_text;       // the class name being cut
  WordList statement_tokens;   // the declaration collected so far
  TypedefState typedef_state;
  UsingState using_state;
  ExternState extern_state;
  NestedState nested_state;
  TemplateState template_state;
  InlineState inline_state;
  bool enum_tag_taken = false;    // the enumeration's name, or its "{", came
  bool after_paren = false;       // a parameter list was opened in this statement
  bool body_opened = false;       // a "{" came while after_paren
  bool file_body = false;         // that "{" came at file level, after the parameter list
  bool in_template_args = false;  // between "<" and ">" at the statement level
  bool name_seen = false;         // shared by the class, typedef, struct and enum contexts
  bool define_name_next = false;  // a "#define" read at depth: its name comes next
  StatementPrefixes prefixes;     // what the statement level passes over

 private:
  // A function's body closed: the function is recorded as `what` says, and
  // the statement ends with the line.
  void EndBody(Collected what);
  // Opens `kind` over a class context on top (true), or in place of what
  // is on top.
  bool OpenMaybeMember(ContextKind kind);
  void AddRecord(const std::string& record, RecordClass what);

  const bool allow_duplicates_;
  RecordList* const records_;
  Diagnostics* const diagnostics_;

  NameMap registry_;  // token -> line of its first collection, this declaration
  const std::vector<ScanToken>* line_tokens_ = nullptr;
  std::size_t pass_over_last_ = kNoToken;
  std::size_t pass_over_keep_ = kNoToken;
  // The line's number, and its decimal text once a record or the registry
  // asks for it (most lines never do): a view of line_digits_.
  std::int32_t line_number_ = 0;
  char line_digits_[16] = {};
  std::string_view line_number_text_;  // empty until asked for
  WordList entries_;                   // declared-name entries of the last analysis
  DeclarationAnalysis analysis_;
  ContextStack contexts_;
  // The top index of each context opened over a class context, innermost
  // last.
  std::vector<std::size_t> member_marks_;

  bool statement_start_ = true;  // the previous declaration has ended
  bool line_active_ = false;     // the rest of the line still goes through the contexts
};

#endif  // RUKC_PARSER_SCAN_STATE_H_
