// The token loop of the declaration scan: each code line split into
// tokens, each token through the body tracking, then the keyword context on
// top (keyword_contexts.h) or, outside every context, the general handling
// (statement_level.h).
#include "parser/declaration_scanner.h"

#include <string>
#include <string_view>

#include "parser/com_interfaces.h"
#include "parser/keyword_contexts.h"
#include "parser/macro_call_lines.h"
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

// True when the line's first token is a directive the scan knows: one that
// ends the statement, or "#define". Nothing on such a line looks ahead.
bool BeginsWithDirective(std::string_view line) {
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string_view::npos || line[at] != '#') return false;
  std::size_t end = at + 1;
  while (end < line.size() && line[end] >= 'a' && line[end] <= 'z') ++end;
  if (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\n' &&
      line[end] != '\r' && !IsDelimiter(line[end])) {
    return false;
  }
  std::string_view word = line.substr(at, end - at);
  return word == "#define"sv || IsEndingDirective(word);
}

}  // namespace

void DeclarationScanner::ScanLine(std::string_view line, std::int32_t line_number) {
  // A directive line needs no look ahead: its tokens are handled as they
  // are split, and the split stops where the rest of the line could change
  // nothing (most of a macro's value is never split).
  if (!held_ && BeginsWithDirective(line) && !NamesAClass()) {
    scan_.StartLine(line, line_number);
    line_tokens_.clear();
    streaming_ = true;
    SplitWordsInto(line, &line_words_, WordDelimiters, diagnostics_, this);
    streaming_ = false;
    scan_.SettleLine();
    return;
  }
  Split(line);
  if (held_) {
    // The first line with tokens after a held macro call line tells what
    // that line was.
    if (line_tokens_.empty()) return;
    held_ = false;
    if (EndsMacroCallLine(line_tokens_[0].text)) {
      scan_.EndStatement();
    } else {
      Split(held_text_);
      ScanSplitLine(held_text_, held_number_, false);
      Split(line);
    }
  }
  ScanSplitLine(line, line_number, true);
}

void DeclarationScanner::Split(std::string_view line) {
  line_tokens_.clear();
  SplitWordsInto(line, &line_words_, WordDelimiters, diagnostics_, this);
}

void DeclarationScanner::ScanSplitLine(std::string_view line, std::int32_t line_number,
                                       bool may_hold) {
  scan_.StartLine(line, line_number);
  if (may_hold && IsMacroCallLine(scan_)) {
    held_ = true;
    held_text_.assign(line);
    held_number_ = line_number;
    return;
  }
  RunTokens(TakeInterfaceHead(scan_));
  // The line's tokens go with the next read.
  scan_.SettleLine();
}

bool DeclarationScanner::Take(std::size_t i) {
  // Brackets are delimiters: a plain word holds none.
  std::string_view word = line_words_[i];
  line_tokens_.emplace_back(word,
                            line_words_.plain(i) ? BracketCounts() : CountTokenBrackets(word));
  if (!streaming_) return true;
  HandleToken(i);
  return GoesOn();
}

void DeclarationScanner::RunTokens(std::size_t first) {
  for (std::size_t i = first; i < line_tokens_.size(); ++i) {
    if (scan_.PassedOver(i)) continue;
    HandleToken(i);
    if (!GoesOn()) break;
  }
}

bool DeclarationScanner::NamesAClass() const {
  return (scan_.top() == ContextKind::Nested &&
          scan_.nested_state.phase == NestedState::Phase::kHead) ||
         (scan_.top() == ContextKind::Class && scan_.depths.brace() == 0 && !scan_.name_seen);
}

bool DeclarationScanner::GoesOn() const {
  // Once the line is done with, only the braces of a body after a
  // parameter list still count.
  return !scan_.RestPassedOver() && (scan_.line_active() || scan_.after_paren);
}

void DeclarationScanner::HandleToken(std::size_t i) {
  const ScanToken& token = line_tokens_[i];
  scan_.token_index = i;
  // Only a "#define" first on its line, or the token after it, can be one.
  if ((scan_.define_name_next || (i == 0 && token.text[0] == '#')) &&
      TakeInnerDefine(scan_, token)) {
    return;
  }
  if (scan_.after_paren) TrackBody(token.text);
  if (!scan_.line_active()) return;
  // String literals take no part, braces included; one right after
  // "extern" opens a linkage block (extern "C").
  if (!token.text.empty() && token.text[0] == '"') {
    if (scan_.top() == ContextKind::Extern && scan_.extern_state.first_on_line) {
      scan_.extern_state.linkage = true;
    }
    return;
  }
  if (scan_.top() == ContextKind::None) {
    TakeGeneral(scan_, token);
  } else {
    TakeInContext(scan_, token, i > 0 ? &line_tokens_[i - 1] : nullptr);
  }
}

// While a parameter list is open, the braces of every token of the line
// are followed, so that the closing brace of a method body written in a
// class body ends that method's declaration.
void DeclarationScanner::TrackBody(std::string_view token) {
  ScanDepths& depths = scan_.depths;
  if (token == "{"sv) {
    // A body after the parameter list at file level is a function's; one
    // inside it ("foo({1, 2})") or in a class body is not.
    if (!scan_.body_opened) scan_.file_body = depths.brace() == 0 && depths.paren() == 0;
    scan_.body_opened = true;
    scan_.PushContext(ContextKind::None);
    depths.OpenBody();
  } else if (token == "}"sv) {
    depths.CloseBody();
    if (scan_.body_opened && scan_.top() != ContextKind::Enum) {
      if (!scan_.file_body) {
        if (depths.body() == 1) scan_.EndMemberBody();
      } else if (depths.body() == 0 && scan_.below_top() == ContextKind::None) {
        scan_.EndFileBody();
      }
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
  while (lines.Next(&line, &number)) scanner.ScanLine(line, number);
}
