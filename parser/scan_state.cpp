/*
 * Holds what a declaration scan carries from token to token and turns finished declarations into
 * tab-separated records of name, line and kind. StartLine resets what belongs to one line; tokens
 * then gather in statement_tokens while the registry notes their lines. When a declaration or a
 * body ends, the tokens are analysed, the declared names are looked up in the registry and the
 * records go to the caller's list. Tokens and registry are cleared together and only after that,
 * so emitting must come before dropping. Contexts opened in a class body leave a mark that tells
 * EndContext to return to the class.
 */
#include "parser/scan_state.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "text/char_tests.h"

// Tokens are compared with literal views: lengths first, no strlen.
using std::string_view_literals::operator""sv;

// Leaves base_depth alone; OpenTypedef sets it right after this call.
void TypedefState::Reset() {
  angle_depth = 0;
  pointer_name.clear();
  group_closed = false;
  tag_kind = 0;
  enum_keyword = false;
  enum_body = false;
}

void ScanState::StartLine(std::string_view line, std::int32_t line_number) {
  prefixes.StartLine(line);
  // Tested before depths.StartLine, so the brace depth is the one the previous line left. After a
  // trailing "=" BeginDeclaration returns with statement_start_ still set, and the next line at
  // file level asks again.
  if (depths.brace() == 0 && statement_start_) BeginDeclaration();
  depths.StartLine();
  line_active_ = true;
  line_number_ = line_number;
  // Drops the cached digits of the previous line; without this, records would keep its number.
  line_number_text_ = {};
  pass_over_last_ = kNoToken;
  pass_over_keep_ = kNoToken;
  token_index = 0;
  define_name_next = false;
  extern_state.first_on_line = false;
}

// Sums the parenthesis balances from `open` on until they return to zero: for "( a ( b ) )" at 0
// the depth runs 1, 1, 2, 2, 1, 0 and the result is 5. For "( a" the loop runs off the end at 2
// and gives 1. `open` must be the index of a token on the line.
std::size_t ScanState::BalancingParen(std::size_t open) const {
  int depth = 0;
  std::size_t i = open;
  for (const ScanToken* token = TokenAt(i); token != nullptr; token = TokenAt(++i)) {
    depth += token->counts.parens;
    if (depth <= 0) return i;
  }
  return i - 1;
}

void ScanState::SettleLine() {
  record_text.Settle();
  current_name.Settle();
  prefixes.EndLine();
}

void ScanState::DropDeclaration() {
  statement_tokens.clear();
  registry_.Clear();
}

void ScanState::BeginDeclaration() {
  if (!statement_tokens.empty() && statement_tokens.back() == "="sv) return;
  DropDeclaration();
  after_paren = false;
  statement_start_ = false;
}

void ScanState::EndStatement() {
  DropDeclaration();
  statement_start_ = true;
}

void ScanState::EndStatementAndLine() {
  PassOverLine();
  EndStatement();
}

void ScanState::EndDeclaration() {
  statement_tokens.emplace_back(";");
  depths.EndStatement();
  // Needs the tokens and the registry, both of which EndStatementAndLine clears.
  EmitDeclaredNames(Collected::kDeclaration);
  EndStatementAndLine();
  after_paren = false;
}

void ScanState::EndMemberBody() {
  EndBody(Collected::kMemberBody);
  depths.BackInClassBody();
}

void ScanState::EndFileBody() {
  EndBody(Collected::kFileBody);
  depths.BackAtFileLevel();
  // EndBody drops the declaration but leaves this flag, which StartLine needs to begin a fresh one
  // at file level.
  statement_start_ = true;
}

void ScanState::EndBody(Collected what) {
  // The head's tokens, its last one (the body's "{") left out, end as a
  // declaration does.
  if (!statement_tokens.empty()) statement_tokens.pop_back();
  statement_tokens.emplace_back(";");
  EmitDeclaredNames(what);
  PassOverLine();
  DropDeclaration();
  after_paren = false;
  body_opened = false;
}

void ScanState::OpenTypedef() {
  bool member = OpenMaybeMember(ContextKind::Typedef);
  typedef_state.Reset();
  typedef_state.base_depth = member ? depths.brace() : 0;
  // The flag is shared with the class context underneath; EndContext sets it again when that
  // context comes back.
  if (member) name_seen = false;
}

void ScanState::OpenUsing() {
  bool member = OpenMaybeMember(ContextKind::Using);
  using_state.base_depth = member ? depths.brace() : 0;
  using_state.tokens = 0;
  using_state.first.clear();
}

void ScanState::OpenTemplate() {
  bool member = OpenMaybeMember(ContextKind::Template);
  template_state.member = member;
  template_state.base_depth = member ? depths.brace() : 0;
  template_state.angle_depth = 0;
}

void ScanState::PushNested(char kind) {
  contexts_.Push(ContextKind::Nested);
  NestedState& state = nested_state;
  state.phase = NestedState::Phase::kHead;
  state.base_depth = depths.brace();
  state.kind = kind;
  state.name_taken = false;
  state.bracket_depth = 0;
  state.declarator.clear();
}

bool ScanState::OpenMaybeMember(ContextKind kind) {
  if (contexts_.top() != ContextKind::Class) {
    contexts_.SetTop(kind);
    return false;
  }
  contexts_.Push(kind);
  // The mark is the index of the entry just pushed, so a context later pushed over it has a higher
  // index and does not match.
  member_marks_.push_back(contexts_.top_index());
  return true;
}

bool ScanState::EndContext() {
  // A mark above the top names an entry that is gone.
  while (!member_marks_.empty() && member_marks_.back() > contexts_.top_index()) {
    member_marks_.pop_back();
  }
  // With a member typedef marked at index 2, a context ending at index 3 is only blanked; when the
  // one at 2 ends, it is popped and the class shows again.
  if (member_marks_.empty() || member_marks_.back() != contexts_.top_index()) {
    contexts_.SetTop(ContextKind::None);
    return false;
  }
  member_marks_.pop_back();
  contexts_.Pop();
  name_seen = true;
  EndStatement();
  return true;
}

void ScanState::OpenExtern() {
  contexts_.SetTop(ContextKind::Extern);
  ExternState& state = extern_state;
  state.linkage = false;
  // Holds for the line of the "extern" at most, since StartLine clears it.
  state.first_on_line = true;
  state.angle_depth = 0;
  state.tokens.clear();
  state.in_parens = false;
  state.paren_depth = 0;
}

void ScanState::OpenInline() {
  contexts_.SetTop(ContextKind::Inline);
  inline_state.Reset();
}

void ScanState::PushEnum(std::int32_t depth) {
  contexts_.Push(ContextKind::Enum);
  depths.OpenEnumeration(depth);
  name_seen = false;
  enum_tag_taken = false;
}

void ScanState::AddRecord(const std::string& record, RecordClass what) {
  AddUniqueRecord(records_, record, what, allow_duplicates_);
}

std::string_view ScanState::LineNumberText() {
  if (line_number_text_.empty()) {
    // to_chars writes no terminator, so the length comes from its end pointer. An int32 takes at
    // most 11 characters, which the 16 bytes hold, so the error code needs no check.
    auto written = std::to_chars(line_digits_, line_digits_ + sizeof line_digits_, line_number_);
    line_number_text_ =
        std::string_view(line_digits_, static_cast<std::size_t>(written.ptr - line_digits_));
  }
  return line_number_text_;
}

void ScanState::AddLineRecord(std::string_view name, char kind) {
  std::string& record = record_text.Own();
  record.assign(name).push_back('\t');
  record.append(LineNumberText()).push_back('\t');
  record.push_back(kind);
  // An external function, an inline function (a method when qualified), a
  // variable, or a macro or a type of some kind.
  RecordClass what = RecordClass::kMacroOrType;
  if (kind == 'V' || kind == 'T') {
    what = RecordClass::kVariable;
  } else if (kind == 'x') {
    what = RecordClass::kFunction;
  } else if (kind == 'f') {
    what = Contains(name, "::") ? RecordClass::kMethod : RecordClass::kFunction;
  }
  AddRecord(record, what);
}

// Tokens the scan makes up, such as "D2" or the closing ";", are appended to statement_tokens
// directly instead, and so get no line in the registry.
void ScanState::CollectToken(std::string_view token) {
  statement_tokens.emplace_back(token);
  registry_.Add(token, LineNumberText());
}

void ScanState::RegisterToken(std::string_view token) { registry_.Add(token, LineNumberText()); }

void ScanState::CollectEnumBodyToken(std::string_view token) {
  registry_.Add(token, LineNumberText());
  record_text.SetView(token);
  statement_tokens.emplace_back(token);
}

void ScanState::EmitEnumerators(std::string_view end) {
  WordList& tokens = statement_tokens;
  // A comma may follow the last enumerator: "A , B ," becomes "A , B" before `end` is added.
  if (!tokens.empty() && tokens.back() == ","sv) tokens.pop_back();
  tokens.emplace_back(end);
  EmitDeclaredNames(Collected::kEnumerators);
}

void ScanState::EmitDeclaredNames(Collected what) {
  analysis_.Analyze(statement_tokens, &entries_, diagnostics_);
  // A declaration of the class body declares its members.
  bool in_class = what == Collected::kMemberBody || contexts_.top() == ContextKind::Class;
  for (std::string_view entry : entries_) {
    // The name and the kind on either side of the entry's first blank.
    std::string_view name = KeyOf(entry, ' ');
    // When the name fills the whole entry, size + 1 would lie past the end and substr would throw;
    // the minimum gives an empty kind instead. For "count V" the name has 5 characters and the
    // kind starts at 6.
    std::string_view kind = entry.substr(std::min(entry.size(), name.size() + 1));
    // A name never collected (one inside parentheses) keeps whatever the
    // current name holds.
    if (const std::string* line = registry_.Find(name)) current_name.Own().assign(*line);
    std::string& record = record_text.Own();
    record.assign(name).push_back('\t');
    record.append(current_name.get()).push_back('\t');
    RecordClass record_class = RecordClass::kMacroOrType;
    if (what == Collected::kEnumerators) {
      record.push_back('e');
    } else if (what == Collected::kFileBody && kind == "p"sv) {
      record.push_back('f');
      record_class = Contains(name, "::") ? RecordClass::kMethod : RecordClass::kFunction;
    } else {
      record.append(kind);
      // Only kind "p" can be a function or method. A "p" entry named "A::b" is a method wherever
      // it is declared, while a plain "b" is one only inside a class.
      if (kind != "p"sv) {
        record_class = RecordClass::kVariable;
      } else if (in_class || Contains(name, "::")) {
        record_class = RecordClass::kMethod;
      } else {
        record_class = RecordClass::kFunction;
      }
    }
    AddRecord(record, record_class);
  }
}
