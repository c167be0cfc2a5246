// The statement level of the declaration scan: the keywords that open a
// context or end a statement, the tokens collected for the analysis of a
// declaration, and the records it makes. It calls nothing of the token
// loop or the keyword contexts, which both build on it.
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "parser/declaration_analysis.h"
#include "parser/declaration_scanner.h"
#include "text/literal_scan.h"
#include "text/word_list.h"

// Tokens are compared with literal views: lengths first, no strlen.
using std::string_view_literals::operator""sv;

namespace {

// The directives that end a statement.
bool IsEndingDirective(std::string_view token) {
  return token == "#if"sv || token == "#ifdef"sv || token == "#ifndef"sv || token == "#else"sv ||
         token == "#endif"sv || token == "#include"sv || token == "#undef"sv ||
         token == "#pragma"sv;
}

}  // namespace

// A token at brace depth 0, or one of a class body.
void DeclarationScanner::HandleStatementLevel(const Token& token) {
  if (in_template_args_) {
    if (token.text == ">"sv) in_template_args_ = false;
    return;
  }
  switch (DispatchKeyword(token.text)) {
    case Keyword::kHandled:
      return;
    case Keyword::kPlain:
      if (token.text != ";"sv && depths_.bracket() == 0) current_name_.SetView(token.text);
      break;
    case Keyword::kCollected:
      break;
  }
  CollectStatementToken(token);
}

// The keywords of the statement level: a directive ends the statement,
// "extern", "namespace" and "enum" open their context and are done with; the others open
// theirs and are collected like any token (kCollected). Setting the top
// replaces what is there, a class context included. "class" and "struct"
// push their context and still count as plain words.
DeclarationScanner::Keyword DeclarationScanner::DispatchKeyword(std::string_view token) {
  if (token[0] == '#' && IsEndingDirective(token)) {
    EndStatement();  // the rest of the directive line says nothing
    return Keyword::kHandled;
  }
  if (token == "extern"sv) {
    contexts_.SetTop(ContextKind::Extern);
    return Keyword::kHandled;
  }
  if (token == "namespace"sv) {
    contexts_.SetTop(ContextKind::Namespace);
    return Keyword::kHandled;
  }
  // In a parameter list these only name a parameter's type.
  if (!after_paren_) {
    if (token == "enum"sv) {
      PushEnum(depths_.brace());
      return Keyword::kHandled;
    }
    if (token == "class"sv) {
      contexts_.Push(ContextKind::Class);
    } else if (token == "struct"sv) {
      contexts_.Push(ContextKind::Struct);
    }
  }
  if (token == "#define"sv) {
    contexts_.SetTop(ContextKind::Define);
  } else if (token == "typedef"sv) {
    contexts_.SetTop(ContextKind::Typedef);
    typedef_.Reset();
  } else if (token == "using"sv) {
    contexts_.SetTop(ContextKind::Using);
  } else if (token == "template"sv) {
    contexts_.SetTop(ContextKind::Template);
  } else if (token == "inline"sv || token == "AFX_INLINE"sv) {
    contexts_.SetTop(ContextKind::Inline);
    inline_.previous.clear();
    inline_.name_taken = false;
  } else if (token == "END_MESSAGE_MAP"sv) {
    DropDeclaration();
    statement_start_ = true;
  } else {
    return Keyword::kPlain;
  }
  return Keyword::kCollected;
}

// Follows the parentheses and brackets of the statement and collects its
// tokens for the analysis at its ";".
void DeclarationScanner::CollectStatementToken(const Token& token) {
  depths_.CountStatementToken(token.counts);

  if (token.text == ";"sv) {
    statement_tokens_.emplace_back(";");
    depths_.EndStatement();
    EmitDeclaredNames(Collected::kDeclaration);
    EndStatement();
    after_paren_ = false;
    return;
  }
  if (token.text == "}"sv) return;
  if (depths_.paren() == 0) {
    if (token.text == "<"sv) {
      in_template_args_ = true;
    } else if (!in_template_args_) {
      statement_tokens_.emplace_back(token.text);
      registry_.Add(token.text, LineNumberText());
    }
  } else if (depths_.paren() > 0 && token.text == "("sv) {
    // A parameter list reaches the analysis as "(", "D2", ")".
    after_paren_ = true;
    body_opened_ = false;
    if (depths_.previous_paren() == 0) {
      statement_tokens_.emplace_back("(");
      statement_tokens_.emplace_back("D2");
    }
  }
}

void DeclarationScanner::DropDeclaration() {
  statement_tokens_.clear();
  registry_.Clear();
}

void DeclarationScanner::EndStatement() {
  line_active_ = false;
  DropDeclaration();
  statement_start_ = true;
}

void DeclarationScanner::AddRecord(const std::string& record, RecordClass what) {
  AddUniqueRecord(records_, record, what, allow_duplicates_);
}

std::string_view DeclarationScanner::LineNumberText() {
  if (line_number_text_.empty()) {
    auto written = std::to_chars(line_digits_, line_digits_ + sizeof line_digits_, line_number_);
    line_number_text_ =
        std::string_view(line_digits_, static_cast<std::size_t>(written.ptr - line_digits_));
  }
  return line_number_text_;
}

void DeclarationScanner::AddLineRecord(std::string_view name, char kind) {
  std::string& record = record_text_.Own();
  record.assign(name).push_back('\t');
  record.append(LineNumberText()).push_back('\t');
  record.push_back(kind);
  // An external function, an inline function (a method when qualified), or
  // a macro or a type of some kind.
  RecordClass what = RecordClass::kMacroOrType;
  if (kind == 'x') {
    what = RecordClass::kFunction;
  } else if (kind == 'f') {
    what = Contains(name, "::") ? RecordClass::kMethod : RecordClass::kFunction;
  }
  AddRecord(record, what);
}

void DeclarationScanner::EmitDeclaredNames(Collected what) {
  analysis_.Analyze(statement_tokens_, &entries_, diagnostics_);
  // A declaration of the class body declares its members.
  bool in_class = what == Collected::kMemberBody || contexts_.top() == ContextKind::Class;
  for (std::string_view entry : entries_) {
    // The name and the kind on either side of the entry's first blank.
    std::string_view name = KeyOf(entry, ' ');
    std::string_view kind = entry.substr(std::min(entry.size(), name.size() + 1));
    // A name never collected (one inside parentheses) keeps whatever the
    // current name holds.
    if (const std::string* line = registry_.Find(name)) current_name_.Own().assign(*line);
    std::string& record = record_text_.Own();
    record.assign(name).push_back('\t');
    record.append(current_name_.get()).push_back('\t');
    RecordClass record_class = RecordClass::kMacroOrType;
    if (what == Collected::kEnumerators) {
      record.push_back('e');
    } else {
      record.append(kind);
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
