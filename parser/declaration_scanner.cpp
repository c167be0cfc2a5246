#include "parser/declaration_scanner.h"

#include <new>
#include <string>
#include <string_view>

#include "parser/declaration_analysis.h"
#include "reader/joined_lines.h"
#include "reader/my_file.h"
#include "reader/source_pass.h"
#include "text/char_tests.h"
#include "text/literal_scan.h"
#include "text/word_splitter.h"

// Tokens are compared with literal views: lengths first, no strlen.
using std::string_view_literals::operator""sv;

namespace {

constexpr std::size_t kMaxToken = 255;
constexpr const char kTokenOverrun[] =
    "buffer overrun>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>\n";

constexpr const char kDirectives[] = "#if,#ifdef,#ifndef,#else,#endif,#include,#undef,#pragma";

}  // namespace

void DeclarationScanner::ScanLine(std::string_view line, std::int32_t line_number) {
  if (brace_depth_ == 0 && statement_start_) {
    // A declaration broken after its "=" goes on on the next line.
    bool after_equals = !statement_tokens_.empty() && statement_tokens_.back() == "="sv;
    if (!after_equals) {
      DropDeclaration();
      after_paren_ = false;
      statement_start_ = false;
    }
  }
  GetWord(line, &line_tokens_, diagnostics_);
  if (line_tokens_.empty()) return;
  body_depth_ = brace_depth_;
  line_active_ = true;
  line_number_text_ = std::to_string(line_number);
  for (std::size_t i = 0, n = line_tokens_.size(); i < n; ++i) HandleToken(i);
}

void DeclarationScanner::HandleToken(std::size_t i) {
  const std::string& token = line_tokens_[i];
  if (token.size() > kMaxToken) diagnostics_->Report(kTokenOverrun);
  if (after_paren_) TrackBody(token);
  if (!line_active_) return;
  if (!token.empty() && token[0] == '"') return;  // string literals take no part, braces included
  if (contexts_.top() == ContextKind::None) {
    HandleGeneral(i);
  } else {
    HandleKeywordContext(i);
  }
}

// While a parameter list is open, the braces of every token of the line
// are followed, so that the closing brace of a method body written in a
// class body ends that method's declaration.
void DeclarationScanner::TrackBody(const std::string& token) {
  if (token == "{"sv) {
    body_opened_ = true;
    contexts_.Push(ContextKind::None);
    ++body_depth_;
  } else if (token == "}"sv) {
    --body_depth_;
    if (body_opened_ && body_depth_ == 1 && contexts_.top() != ContextKind::Enum) {
      if (!statement_tokens_.empty()) statement_tokens_.pop_back();
      statement_tokens_.emplace_back(";");
      EmitDeclaredNames(false);
      line_active_ = false;
      DropDeclaration();
      after_paren_ = false;
      body_opened_ = false;
      brace_depth_ = 1;
    }
    contexts_.Pop();
  }
}

// The handling of a token outside every keyword context.
void DeclarationScanner::HandleGeneral(std::size_t i) {
  const std::string& token = line_tokens_[i];
  if (token == "}"sv && !linkage_depths_.empty() && linkage_depths_.back() == brace_depth_) {
    // The end of a linkage block: the declarations after it stay at the
    // depth they had before it.
    linkage_depths_.pop_back();
    return;
  }
  record_text_ = token;
  Advance(token);
  if (brace_depth_ == 0 || contexts_.top() == ContextKind::Class) {
    HandleStatementLevel(token);
  } else if (brace_depth_ == 1 && token == "{"sv && paren_depth_ == 1 &&
             previous_paren_depth_ == 0) {
    statement_tokens_.emplace_back("D1");
  }
}

// A token at brace depth 0, or one of a class body.
void DeclarationScanner::HandleStatementLevel(const std::string& token) {
  if (in_template_args_) {
    if (token == ">"sv) in_template_args_ = false;
    return;
  }
  switch (DispatchKeyword(token)) {
    case Keyword::kHandled:
      return;
    case Keyword::kPlain:
      if (token != ";"sv && bracket_depth_ == 0) current_name_ = token;
      break;
    case Keyword::kCollected:
      break;
  }
  CollectStatementToken(token);
}

// The keywords of the statement level: a directive ends the statement,
// "extern" and "enum" open their context and are done with; the others open
// theirs and are collected like any token (kCollected). Setting the top
// replaces what is there, a class context included. "class" and "struct"
// push their context and still count as plain words.
DeclarationScanner::Keyword DeclarationScanner::DispatchKeyword(const std::string& token) {
  // Every directive of the list begins with "#": other tokens need no search.
  if (token[0] == '#' && !MatchListWord(token, kDirectives).empty()) {
    EndStatement();  // the rest of the directive line says nothing
    return Keyword::kHandled;
  }
  if (token == "extern"sv) {
    contexts_.SetTop(ContextKind::Extern);
    return Keyword::kHandled;
  }
  if (token == "enum"sv) {
    contexts_.Push(ContextKind::Enum);
    enum_depth_ = brace_depth_;
    return Keyword::kHandled;
  }
  if (!after_paren_) {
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
  } else if (token == "using"sv) {
    contexts_.SetTop(ContextKind::Using);
  } else if (token == "template"sv) {
    contexts_.SetTop(ContextKind::Template);
  } else if (token == "inline"sv || token == "AFX_INLINE"sv) {
    contexts_.SetTop(ContextKind::Inline);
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
void DeclarationScanner::CollectStatementToken(const std::string& token) {
  previous_paren_depth_ = paren_depth_;
  paren_depth_ += ParenBalance(token);
  bracket_depth_ += BracketBalance(token, '[', ']');

  if (token == ";"sv) {
    statement_tokens_.emplace_back(";");
    paren_depth_ = 0;
    EmitDeclaredNames(false);
    EndStatement();
    after_paren_ = false;
    return;
  }
  if (token == "}"sv) return;
  if (paren_depth_ == 0) {
    if (token == "<"sv) {
      in_template_args_ = true;
    } else if (!in_template_args_) {
      statement_tokens_.push_back(token);
      registry_.Add(token, line_number_text_);
    }
  } else if (paren_depth_ > 0 && token == "("sv) {
    // A parameter list reaches the analysis as "(", "D2", ")".
    after_paren_ = true;
    body_opened_ = false;
    if (previous_paren_depth_ == 0) {
      statement_tokens_.emplace_back("(");
      statement_tokens_.emplace_back("D2");
    }
  }
}

void DeclarationScanner::Advance(const std::string& token) { brace_depth_ += BraceBalance(token); }

void DeclarationScanner::DropDeclaration() {
  statement_tokens_.clear();
  registry_.Clear();
}

void DeclarationScanner::EndStatement() {
  line_active_ = false;
  DropDeclaration();
  statement_start_ = true;
}

void DeclarationScanner::AddRecord() {
  AddUniqueRecord(records_, record_text_, '\t', allow_duplicates_);
}

void DeclarationScanner::AddLineRecord(const std::string& name, char kind) {
  std::string& record = record_text_;
  record.assign(name).push_back('\t');
  record.append(line_number_text_).push_back('\t');
  record.push_back(kind);
  AddRecord();
}

void DeclarationScanner::EmitDeclaredNames(bool as_enumerators) {
  AnalyzeDeclaration(statement_tokens_, &entries_, diagnostics_);
  std::string name, kind;
  for (const std::string& entry : entries_) {
    SplitEntry(entry, &name, &kind);
    // A name never collected (one inside parentheses) keeps whatever the
    // current name holds.
    registry_.Find(name, &current_name_);
    std::string& record = record_text_;
    record.assign(name).push_back('\t');
    record.append(current_name_).push_back('\t');
    record.append(as_enumerators ? std::string("e") : kind);
    AddRecord();
  }
}

void ScanDeclarationsIn(const SourceFile& source, bool allow_duplicates, RecordList* records,
                        Diagnostics* diagnostics) {
  SourcePass pass(source);
  CMyFile reader;
  reader.Open(pass.reader(0), source.kind, diagnostics);
  JoinedLines lines(&reader);
  DeclarationScanner scanner(allow_duplicates, records, diagnostics);
  std::string_view line;
  std::int32_t number = 0;
  try {
    while (lines.Next(&line, &number)) scanner.ScanLine(line, number);
  } catch (const std::bad_alloc&) {
    // Running out of memory on a line ends the scan; what was recorded stays.
  }
}
