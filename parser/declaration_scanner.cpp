// The token loop of the declaration scan: each code line split into
// tokens, each token through the body tracking, then the keyword context on
// top (keyword_contexts.h) or, outside every context, the general handling
// (statement_level.h).
#include "parser/declaration_scanner.h"

#include <new>
#include <string_view>

#include "parser/keyword_contexts.h"
#include "parser/statement_level.h"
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

}  // namespace

void DeclarationScanner::ScanLine(std::string_view line, std::int32_t line_number) {
  scan_.StartLine(line_number);
  scan_.prefixes.StartLine(line);
  // The words are taken as they are split, and the split stops where the
  // rest of the line could change nothing.
  line_tokens_.clear();
  SplitWordsInto(line, &line_words_, WordDelimiters, diagnostics_, this);
  // The line's tokens go with the next read.
  scan_.SettleLine();
}

bool DeclarationScanner::Take(std::size_t i) {
  // Brackets are delimiters: a plain word holds none.
  std::string_view word = line_words_[i];
  line_tokens_.emplace_back(word,
                            line_words_.plain(i) ? BracketCounts() : CountTokenBrackets(word));
  const ScanToken& token = line_tokens_[i];
  if (scan_.after_paren) TrackBody(token.text);
  // String literals take no part, braces included.
  if (scan_.line_active() && !(!word.empty() && word[0] == '"')) {
    if (scan_.top() == ContextKind::None) {
      TakeGeneral(scan_, token);
    } else {
      TakeInContext(scan_, token, i > 0 ? &line_tokens_[i - 1] : nullptr);
    }
  }
  // Once the line is done with, only the braces of a body after a parameter
  // list still count.
  return scan_.line_active() || scan_.after_paren;
}

// While a parameter list is open, the braces of every token of the line
// are followed, so that the closing brace of a method body written in a
// class body ends that method's declaration.
void DeclarationScanner::TrackBody(std::string_view token) {
  ScanDepths& depths = scan_.depths;
  if (token == "{"sv) {
    scan_.body_opened = true;
    scan_.PushContext(ContextKind::None);
    depths.OpenBody();
  } else if (token == "}"sv) {
    depths.CloseBody();
    if (scan_.body_opened && depths.body() == 1 && scan_.top() != ContextKind::Enum) {
      scan_.EndMemberBody();
    }
    scan_.PopContext();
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
  try {
    while (lines.Next(&line, &number)) scanner.ScanLine(line, number);
  } catch (const std::bad_alloc&) {
    // Running out of memory on a line ends the scan; what was recorded stays.
  }
}
