// The token loop of the declaration scan: each code line split into
// tokens, each token through the body tracking, the keyword contexts or the
// statement level (statement_level.cpp, keyword_contexts.cpp).
#include "parser/declaration_scanner.h"

#include <string>
#include <string_view>

#include "reader/joined_lines.h"
#include "reader/my_file.h"
#include "reader/source_pass.h"
#include "text/word_splitter.h"

// Tokens are compared with literal views: lengths first, no strlen.
using std::string_view_literals::operator""sv;

namespace {

constexpr bool IsDelimiter(char c) { return WordDelimiters.find(c) != std::string_view::npos; }
static_assert(IsDelimiter('{') && IsDelimiter('}') && IsDelimiter('(') && IsDelimiter(')') &&
                  IsDelimiter('[') && IsDelimiter(']'),
              "a plain word must hold no bracket");

constexpr std::size_t kMaxToken = 255;
constexpr const char kTokenOverrun[] =
    "buffer overrun>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>\n";

}  // namespace

void DeclarationScanner::ScanLine(std::string_view line, std::int32_t line_number) {
  if (depths_.brace() == 0 && statement_start_) {
    // A declaration broken after its "=" goes on on the next line.
    bool after_equals = !statement_tokens_.empty() && statement_tokens_.back() == "="sv;
    if (!after_equals) {
      DropDeclaration();
      after_paren_ = false;
      statement_start_ = false;
    }
  }
  // The words are taken as they are split, and the split stops where the
  // rest of the line could change nothing.
  line_tokens_.clear();
  depths_.StartLine();
  line_active_ = true;
  line_number_ = line_number;
  line_number_text_ = {};
  SplitWordsInto(line, &line_words_, WordDelimiters, diagnostics_, this);
  // The line's tokens go with the next read.
  record_text_.Settle();
  current_name_.Settle();
}

bool DeclarationScanner::Take(std::size_t i) {
  // Brackets are delimiters: a plain word holds none.
  std::string_view word = line_words_[i];
  line_tokens_.emplace_back(word,
                            line_words_.plain(i) ? BracketCounts() : CountTokenBrackets(word));
  HandleToken(i);
  // Once the line is done with, only the braces of a body after a parameter
  // list still count.
  return line_active_ || after_paren_;
}

void DeclarationScanner::HandleToken(std::size_t i) {
  std::string_view token = line_tokens_[i].text;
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
void DeclarationScanner::TrackBody(std::string_view token) {
  if (token == "{"sv) {
    body_opened_ = true;
    contexts_.Push(ContextKind::None);
    depths_.OpenBody();
  } else if (token == "}"sv) {
    depths_.CloseBody();
    if (body_opened_ && depths_.body() == 1 && contexts_.top() != ContextKind::Enum) {
      if (!statement_tokens_.empty()) statement_tokens_.pop_back();
      statement_tokens_.emplace_back(";");
      EmitDeclaredNames(Collected::kMemberBody);
      line_active_ = false;
      DropDeclaration();
      after_paren_ = false;
      body_opened_ = false;
      depths_.BackInClassBody();
    }
    contexts_.Pop();
  }
}

void ScanDeclarations(const SourceFile& source, bool allow_duplicates, RecordList* records,
                      Diagnostics* diagnostics) {
  SourcePass pass(source);
  CMyFile reader;
  reader.Open(pass.reader(0), source.kind, diagnostics);
  JoinedLines lines(&reader);
  DeclarationScanner scanner(allow_duplicates, records, diagnostics);
  std::string_view line;
  std::int32_t number = 0;
  while (lines.Next(&line, &number)) scanner.ScanLine(line, number);
}
