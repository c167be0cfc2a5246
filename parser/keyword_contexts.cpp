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
  if (token.text == "}"sv && !linkage_depths_.empty() && linkage_depths_.back() == brace_depth_) {
    // The end of a linkage block: the declarations after it stay at the
    // depth they had before it.
    linkage_depths_.pop_back();
    return;
  }
  record_text_.SetView(token.text);
  Advance(token);
  if (brace_depth_ == 0 || contexts_.top() == ContextKind::Class) {
    HandleStatementLevel(token);
  } else if (brace_depth_ == 1 && token.text == "{"sv && paren_depth_ == 1 &&
             previous_paren_depth_ == 0) {
    statement_tokens_.emplace_back("D1");
  }
}

// The value of a macro is passed over with the rest of its line.
void DeclarationScanner::HandleDefine(const Token& token) {
  if (brace_depth_ == 0) {
    AddLineRecord(token.text, 'd');
    line_active_ = false;
    contexts_.SetTop(ContextKind::None);
    statement_start_ = true;
  }
  Advance(token);
}

void DeclarationScanner::HandleClass(std::size_t i) {
  const Token& token = line_tokens_[i];
  if (brace_depth_ == 0) {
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
  } else if (brace_depth_ == 1) {
    // The members are declarations of their own, read at the statement level.
    if (token.text == "enum"sv) {
      contexts_.Push(ContextKind::Enum);
      enum_depth_ = 1;
    }
    HandleGeneral(i);
  } else {
    Advance(token);
  }
}

// The type name is the last word at depth 0 outside parentheses before the
// ";", or before the first "[".
void DeclarationScanner::HandleTypedef(const Token& token) {
  if (brace_depth_ == 0 && paren_depth_ == 0) {
    if (token.text == ";"sv) {
      std::string_view last = record_text_.get();
      if (!last.empty() && !Contains(last, '}')) {
        AddLineRecord(current_name_.get(), 't');
      }
      contexts_.SetTop(ContextKind::None);
      name_seen_ = false;
      statement_start_ = true;
    } else if (token.text == "("sv) {
    } else if (token.text == "["sv) {
      name_seen_ = true;
    } else if (!name_seen_ && bracket_depth_ == 0) {
      current_name_.SetView(token.text);
    }
  }
  Advance(token);
  paren_depth_ += token.counts.parens;
}

void DeclarationScanner::EndStructure() {
  statement_start_ = true;
  name_seen_ = false;
  DropDeclaration();
}

// The members of a structure body are passed over.
void DeclarationScanner::HandleStruct(const Token& token) {
  if (brace_depth_ == 0) {
    if (!name_seen_) {
      AddLineRecord(token.text, 's');
      name_seen_ = true;
    }
    if (Contains(token.text, ';')) {
      contexts_.SetTop(ContextKind::None);
      EndStructure();
    }
  } else if (brace_depth_ == 1 && Contains(token.text, '}')) {
    contexts_.Pop();
    EndStructure();
  }
  Advance(token);
}

// The body is collected whole, commas and values included, and analysed at
// the ";" with every declared name an enumerator.
void DeclarationScanner::HandleEnum(const Token& token) {
  if (brace_depth_ == enum_depth_) {
    if (!name_seen_) {
      if (token.text == "{"sv) {
        statement_tokens_.emplace_back("enum");
        name_seen_ = true;
      }
    } else if (Contains(token.text, ';')) {
      WordList& tokens = statement_tokens_;
      if (!tokens.empty() && tokens.back() == ","sv) tokens.pop_back();
      tokens.emplace_back(token.text);
      EmitDeclaredNames(true);
      line_active_ = false;
      contexts_.Pop();
      DropDeclaration();
      name_seen_ = false;
      statement_start_ = true;
    }
  } else if (brace_depth_ == enum_depth_ + 1) {
    if (token.text != "}"sv && name_seen_) {
      registry_.Add(token.text, LineNumberText());
      record_text_.SetView(token.text);
      statement_tokens_.emplace_back(token.text);
    }
  }
  Advance(token);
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
    if (token == "{"sv) linkage_depths_.push_back(brace_depth_);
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
  if (brace_depth_ != 0) return;
  if (Contains(token, ';')) {
    contexts_.SetTop(ContextKind::None);
    line_active_ = false;
    DropDeclaration();
    statement_start_ = true;
  }
}

// The parameter list is passed over up to its first ">".
void DeclarationScanner::HandleTemplate(const Token& token) {
  if (brace_depth_ == 0 && Contains(token.text, '>')) {
    contexts_.SetTop(ContextKind::None);
    DropDeclaration();
    in_template_args_ = false;
  }
  Advance(token);
}

// An inline function, head and body, is passed over.
void DeclarationScanner::HandleInline(const Token& token) {
  if (brace_depth_ == 1 && Contains(token.text, '}')) {
    line_active_ = false;
    contexts_.SetTop(ContextKind::None);
    DropDeclaration();
    statement_start_ = true;
  }
  Advance(token);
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
  }
}
