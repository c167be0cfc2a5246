// The texts here were once bounded at 1024 bytes. They grow now; what is
// left of the bound are the reports of a data type or a word beyond it,
// which do not stop the analysis.
#include "parser/declaration_analysis.h"

#include <string>
#include <string_view>

#include "text/char_tests.h"
#include "text/messages.h"
#include "text/word_splitter.h"

// Tokens are compared with literal views: lengths first, no strlen.
using std::string_view_literals::operator""sv;

namespace {

constexpr std::size_t kTextBound = 1024;

// Kind letters by index: variable, array, parameter list, enumeration.
constexpr char kKindLetters[] = {'V', 'T', 'p', 'e'};
constexpr int kArray = 1;
constexpr int kParameterList = 2;
constexpr int kEnumeration = 3;

void ReportLength(Diagnostics* diagnostics, const char* message, std::size_t length) {
  diagnostics->Report(message + std::to_string(length) + "\n");
}

// True when the tokens joined with blanks make one statement whose words are
// the tokens themselves: no comma and no blank in a token, none empty, a
// ";" at the end, and the text within the bound, so nothing to report.
bool IsSingleStatement(const WordList& tokens) {
  std::size_t joined = 0;
  for (const std::string& token : tokens) {
    if (token.empty()) return false;
    for (char c : token) {
      if (c == ',' || c == ' ') return false;
    }
    joined += token.size() + 1;
  }
  return joined - 1 <= kTextBound && EndsWithChar(tokens.back(), ';');
}

}  // namespace

bool DeclarationAnalysis::Analyze(const WordList& tokens, WordList* entries,
                                  Diagnostics* diagnostics) {
  entries->clear();
  if (tokens.size() < 2) return false;
  // Most declarations declare one name: the split into statements and words
  // would give back the tokens.
  if (IsSingleStatement(tokens)) {
    words_.assign(tokens.begin(), tokens.end());
    if (AnaryzeVariable1(words_, &entry_, diagnostics)) entries->push_back(entry_);
    return true;
  }
  if (!SplitStatements(tokens, diagnostics)) return true;  // no statements, no names
  for (std::string_view statement : statements_) {
    if (!SplitByChar(statement, &words_, ' ')) continue;
    if (AnaryzeVariable1(words_, &entry_, diagnostics)) entries->push_back(entry_);
  }
  return true;
}

bool DeclarationAnalysis::SplitStatements(const WordList& tokens, Diagnostics* diagnostics) {
  statements_.clear();
  JoinWords(tokens, &joined_);
  // The parts between commas, each closed by a ";" when it has none.
  SplitByChar(joined_, &pieces_, ',');
  if (pieces_.empty()) return false;
  parts_text_.clear();
  part_ends_.clear();
  for (std::string_view piece : pieces_) {
    parts_text_.append(piece);
    if (!EndsWithChar(piece, ';')) parts_text_.push_back(';');
    part_ends_.push_back(parts_text_.size());
  }
  auto part = [this](std::size_t i) {
    std::size_t begin = i == 0 ? 0 : part_ends_[i - 1];
    return std::string_view(parts_text_).substr(begin, part_ends_[i] - begin);
  };

  SplitByChar(part(0), &words_, ' ');
  if (words_.size() < 2) return false;

  // The shared type: the first statement's words but its last two (the
  // name and the ";"), without "*" and "&"; an "=" drops the word before it.
  std::string& data_type = data_type_;
  data_type.clear();
  std::size_t remembered = 0;
  for (std::size_t i = 0; i + 2 < words_.size(); ++i) {
    std::string_view word = words_[i];
    if (word == "="sv) {
      if (data_type.size() > kTextBound) ReportLength(diagnostics, "strDataType Over = ", data_type.size());
      if (remembered < data_type.size()) data_type.resize(data_type.size() - remembered - 1);
      break;
    }
    if (word == "*"sv || word == "&"sv) continue;
    if (!data_type.empty()) data_type.push_back(' ');
    data_type.append(word);
    remembered = word.size();
  }
  if (data_type.size() > kTextBound) {
    ReportLength(diagnostics, "MultiStr2MonoStr strDataType Over len =", data_type.size());
  }

  statements_text_.assign(part(0));
  statement_ends_.assign(1, statements_text_.size());
  for (std::size_t i = 1; i < part_ends_.size(); ++i) {
    statements_text_.append(data_type).push_back(' ');
    statements_text_.append(part(i));
    statement_ends_.push_back(statements_text_.size());
  }
  // The views are made once the text has stopped growing.
  std::size_t begin = 0;
  for (std::size_t end : statement_ends_) {
    statements_.push_back(std::string_view(statements_text_).substr(begin, end - begin));
    begin = end;
  }
  return true;
}

bool AnaryzeVariable1(const WordViewList& words, std::string* entry, Diagnostics* diagnostics) {
  if (words.size() < 2) return false;
  std::string_view name;
  int kind = words[0] == "enum"sv ? kEnumeration : 0;
  bool in_brackets = false, after_equals = false, after_paren = false;
  for (std::string_view word : words) {
    if (word.size() > kTextBound) {
      diagnostics->Report(std::string(kAnalysisBufferOverrun) + "\n");
      return false;
    }
    if (word == "["sv) {
      kind = kArray;
      in_brackets = true;
      if (!name.empty() && name[0] != ']') {
        entry->assign(name).append(" T");
        return true;
      }
    } else if (in_brackets) {
      // The size of the array and everything after it say nothing more.
    } else if (word == "operator"sv) {
      return false;
    } else if (word == ";"sv) {
      entry->assign(name).push_back(' ');
      entry->push_back(kKindLetters[kind]);
      return true;
    } else {
      if (word == "="sv) {
        after_equals = true;
      } else if (word == "("sv) {
        after_paren = true;
        kind = kParameterList;
      }
      if (!after_equals && !after_paren) name = word;
    }
  }
  return false;
}
