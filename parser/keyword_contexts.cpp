// The keyword contexts of the declaration scan and the handling of a token
// outside them: each context watches for the name its keyword introduces,
// records it, and decides when the context ends; a class body's members go
// back to the statement level. "Advance" counts the token's braces;
// returning without it skips them.
#include <string>
#include <string_view>

#include "parser/declaration_scanner.h"
#include "text/char_tests.h"
#include "text/literal_scan.h"
#include "text/word_list.h"

// Tokens are compared with literal views: lengths first, no strlen.
using std::string_view_literals::operator""sv;

// The handling of a token outside every keyword context.
void DeclarationScanner::HandleGeneral(std::size_t i) {
  const Token& token = line_tokens_[i];
  // The end of a linkage block or namespace: the declarations after it stay
  // at the depth they had before it.
  if (token.text == "}"sv && depths_.CloseUncountedBlock()) return;
  record_text_.SetView(token.text);
  Advance(token);
  if (depths_.brace() == 0 || contexts_.top() == ContextKind::Class) {
    HandleStatementLevel(token);
  } else if (depths_.brace() == 1 && token.text == "{"sv && depths_.paren() == 1 &&
             depths_.previous_paren() == 0) {
    statement_tokens_.emplace_back("D1");
  }
}

// The value of a macro is passed over with the rest of its line.
void DeclarationScanner::HandleDefine(const Token& token) {
  if (depths_.brace() == 0) {
    AddLineRecord(token.text, 'd');
    line_active_ = false;
    contexts_.SetTop(ContextKind::None);
    statement_start_ = true;
  }
  Advance(token);
}

void DeclarationScanner::HandleClass(std::size_t i) {
  const Token& token = line_tokens_[i];
  if (depths_.brace() == 0) {
    if (!name_seen_) {
      // "CFoo:public" is one word: the name ends at the colon.
      work_text_.assign(token.text.substr(0, token.text.find(':')));
      if (work_text_ != ";"sv) {
        AddLineRecord(work_text_, 'c');
        name_seen_ = true;
      }
    }
    if (Contains(token.text, ';')) {
      contexts_.SetTop(ContextKind::None);
      // After a body ("};") the entry stays; a forward declaration gives
      // its entry back. A ";" first on its line counts as one after no body.
      bool after_body = i > 0 && line_tokens_[i - 1].text == "}"sv;
      if (!after_body) contexts_.Lower();
      name_seen_ = false;
      statement_start_ = true;
    }
    Advance(token);
  } else if (depths_.brace() == 1) {
    // The members are declarations of their own, read at the statement level.
    if (token.text == "enum"sv && !after_paren_) PushEnum(1);
    HandleGeneral(i);
  } else {
    Advance(token);
  }
}

void DeclarationScanner::TypedefState::Reset() {
  angle_depth = 0;
  star = false;
  pointer_name.clear();
  group_closed = false;
  tag_kind = 0;
  enum_keyword = false;
  enum_body = false;
}

// Each name of the typedef is the last word at depth 0 outside parentheses
// before its "," or ";", or before its first "["; a name in parentheses
// after a "*", followed by a parameter list, is a function pointer's. The
// word after "struct", "union" or "enum" names the tag, and the body of a
// typedef'd enumeration is collected as an enumeration's is.
void DeclarationScanner::HandleTypedef(const Token& token) {
  TypedefState& state = typedef_;
  const bool group_closed = state.group_closed;
  const char tag_kind = state.tag_kind;
  state.group_closed = false;
  state.tag_kind = 0;
  std::string_view text = token.text;
  if (depths_.brace() == 0 && depths_.paren() == 0) {
    if (tag_kind != 0 && StartsAsName(text)) AddLineRecord(text, tag_kind);
    if (text == ";"sv) {
      RecordTypedefName();
      contexts_.SetTop(ContextKind::None);
      name_seen_ = false;
      statement_start_ = true;
    } else if (text == "("sv) {
      if (group_closed && !state.pointer_name.empty() && !name_seen_) {
        current_name_.Own().assign(state.pointer_name);
        name_seen_ = true;
      }
      state.star = false;
      state.pointer_name.clear();
    } else if (text == "["sv) {
      name_seen_ = true;
    } else if (text == ","sv && depths_.bracket() == 0 && state.angle_depth == 0) {
      RecordTypedefName();
      name_seen_ = false;
    } else if (depths_.bracket() == 0) {
      TakeTypedefWord(text);
    }
  } else if (depths_.brace() == 0 && depths_.paren() == 1) {
    if (text == "*"sv) {
      state.star = true;
      state.pointer_name.clear();
    } else if (state.star && StartsAsName(text)) {
      state.pointer_name.assign(text);
    }
  } else if (state.enum_body && depths_.brace() == 1 && text != "}"sv) {
    CollectEnumBodyToken(text);
  }
  Advance(token);
  depths_.CountParens(token.counts);
  if (state.enum_body && depths_.brace() == 0) CloseTypedefEnumBody();
  if (text == ")"sv && depths_.brace() == 0 && depths_.paren() == 0) state.group_closed = true;
}

// A token of the typedef at depth 0, outside brackets, that neither ends a
// name nor opens a parameter list.
void DeclarationScanner::TakeTypedefWord(std::string_view token) {
  TypedefState& state = typedef_;
  if (token == "<"sv) {
    ++state.angle_depth;
  } else if (token == ">"sv) {
    if (state.angle_depth > 0) --state.angle_depth;
  } else if (token == "struct"sv || token == "union"sv) {
    state.tag_kind = 's';
  } else if (token == "enum"sv) {
    state.tag_kind = 'g';
    state.enum_keyword = true;
  } else if (token == "{"sv && state.enum_keyword) {
    state.enum_keyword = false;
    state.enum_body = true;
    DropDeclaration();
    statement_tokens_.emplace_back("enum");
  }
  if (!name_seen_) current_name_.SetView(token);
}

// The enumerators come out as the enumeration's; the typedef's names after
// the body go on from the current name of before.
void DeclarationScanner::CloseTypedefEnumBody() {
  typedef_.enum_body = false;
  std::string before(current_name_.get());
  EmitEnumerators(";"sv);
  current_name_.Own().assign(before);
  DropDeclaration();
}

void DeclarationScanner::RecordTypedefName() {
  std::string_view last = record_text_.get();
  if (!last.empty() && !Contains(last, '}')) AddLineRecord(current_name_.get(), 't');
}

void DeclarationScanner::EndStructure() {
  statement_start_ = true;
  name_seen_ = false;
  DropDeclaration();
}

// The members of a structure body are passed over.
void DeclarationScanner::HandleStruct(const Token& token) {
  if (depths_.brace() == 0) {
    if (!name_seen_) {
      AddLineRecord(token.text, 's');
      name_seen_ = true;
    }
    if (Contains(token.text, ';')) {
      contexts_.SetTop(ContextKind::None);
      EndStructure();
    }
  } else if (depths_.brace() == 1 && Contains(token.text, '}')) {
    contexts_.Pop();
    EndStructure();
  }
  Advance(token);
}

void DeclarationScanner::PushEnum(std::int32_t depth) {
  contexts_.Push(ContextKind::Enum);
  depths_.OpenEnumeration(depth);
  name_seen_ = false;
  enum_tag_taken_ = false;
}

// The enumeration's own name is its first word (after "class" or "struct"
// of a scoped one), cut at a ":" of its base type. The body is collected
// whole, commas and values included, and analysed at the ";" with every
// declared name an enumerator; a ";" before any body ends the context (a
// variable of the enumeration's type).
void DeclarationScanner::HandleEnum(const Token& token) {
  std::string_view text = token.text;
  if (depths_.brace() == depths_.enumeration()) {
    if (!name_seen_) {
      if (text == "{"sv) {
        statement_tokens_.emplace_back("enum");
        name_seen_ = true;
        enum_tag_taken_ = true;
      } else if (!enum_tag_taken_ && StartsAsName(text) && text != "class"sv &&
                 text != "struct"sv) {
        AddLineRecord(text.substr(0, text.find(':')), 'g');
        enum_tag_taken_ = true;
      } else if (Contains(text, ';')) {
        contexts_.Pop();
        DropDeclaration();
        statement_start_ = true;
      }
    } else if (Contains(text, ';')) {
      EmitEnumerators(text);
      line_active_ = false;
      contexts_.Pop();
      DropDeclaration();
      name_seen_ = false;
      statement_start_ = true;
    }
  } else if (depths_.brace() == depths_.enumeration() + 1) {
    if (text != "}"sv && name_seen_) CollectEnumBodyToken(text);
  }
  Advance(token);
}

void DeclarationScanner::CollectEnumBodyToken(std::string_view token) {
  registry_.Add(token, LineNumberText());
  record_text_.SetView(token);
  statement_tokens_.emplace_back(token);
}

void DeclarationScanner::EmitEnumerators(std::string_view end) {
  WordList& tokens = statement_tokens_;
  if (!tokens.empty() && tokens.back() == ","sv) tokens.pop_back();
  tokens.emplace_back(end);
  EmitDeclaredNames(Collected::kEnumerators);
}

// No token here counts braces: the "{" of a linkage block ends the context
// uncounted, so the block's declarations are read at the depth around it;
// its "}" is paired with it (HandleGeneral).
void DeclarationScanner::HandleExtern(std::size_t i) {
  std::string_view token = line_tokens_[i].text;
  if (token[0] == '(') {
    // A "(" first on its line has no name before it.
    if (i > 0) AddLineRecord(line_tokens_[i - 1].text, 'x');
    line_active_ = false;
    contexts_.SetTop(ContextKind::None);
    statement_start_ = true;
    return;
  }
  if (!MatchListWord(token, ";,{").empty()) {
    if (token == "{"sv) depths_.OpenUncountedBlock();
    line_active_ = false;
    DropDeclaration();
  }
  if (!line_active_) {
    contexts_.SetTop(ContextKind::None);
    statement_start_ = true;
  }
}

// Braces are not counted here either; a using inside braces keeps its
// context on top.
void DeclarationScanner::HandleUsing(std::string_view token) {
  if (depths_.brace() != 0) return;
  if (Contains(token, ';')) {
    EndContext();
    line_active_ = false;
  }
}

// The parameter list is passed over up to its first ">".
void DeclarationScanner::HandleTemplate(const Token& token) {
  if (depths_.brace() == 0 && Contains(token.text, '>')) {
    contexts_.SetTop(ContextKind::None);
    DropDeclaration();
    in_template_args_ = false;
  }
  Advance(token);
}

// An inline function is recorded by the word before the first "(" of its
// head; the rest of the head and the body are passed over.
void DeclarationScanner::HandleInline(const Token& token) {
  if (!inline_.name_taken && depths_.brace() == 0) {
    if (token.text == "("sv) {
      inline_.name_taken = true;
      if (StartsAsName(inline_.previous)) AddLineRecord(inline_.previous, 'f');
    } else {
      inline_.previous.assign(token.text);
    }
  }
  if (depths_.brace() == 1 && Contains(token.text, '}')) {
    EndContext();
    line_active_ = false;
  }
  Advance(token);
}

// A namespace's braces are not counted (its "}" is paired with its "{" as a
// linkage block's is), so its declarations are read as at file level, from
// the rest of the "{" line on. A ";" ends an alias. The name is passed over.
void DeclarationScanner::HandleNamespace(std::string_view token) {
  if (token == "{"sv) {
    depths_.OpenUncountedBlock();
    EndContext();
  } else if (token == ";"sv) {
    EndContext();
    line_active_ = false;
  }
}

void DeclarationScanner::EndContext() {
  contexts_.SetTop(ContextKind::None);
  DropDeclaration();
  statement_start_ = true;
}

void DeclarationScanner::HandleKeywordContext(std::size_t i) {
  const Token& token = line_tokens_[i];
  switch (contexts_.top()) {
    case ContextKind::None: HandleGeneral(i); break;
    case ContextKind::Define: HandleDefine(token); break;
    case ContextKind::Class: HandleClass(i); break;
    case ContextKind::Typedef: HandleTypedef(token); break;
    case ContextKind::Struct: HandleStruct(token); break;
    case ContextKind::Enum: HandleEnum(token); break;
    case ContextKind::Extern: HandleExtern(i); break;
    case ContextKind::Using: HandleUsing(token.text); break;
    case ContextKind::Template: HandleTemplate(token); break;
    case ContextKind::Inline: HandleInline(token); break;
    case ContextKind::Namespace: HandleNamespace(token.text); break;
  }
}
