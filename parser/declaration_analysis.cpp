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

}  // namespace

bool AnalyzeDeclaration(const WordList& tokens, WordList* entries, Diagnostics* diagnostics) {
  entries->clear();
  if (tokens.size() < 2) return false;
  WordList statements;
  MultiStr2MonoStr(tokens, &statements, diagnostics);  // an empty list simply yields nothing
  WordList words;
  std::string entry;
  for (const std::string& statement : statements) {
    if (!SplitByChar(statement, &words, ' ')) continue;
    if (AnaryzeVariable1(words, &entry, diagnostics)) entries->push_back(entry);
  }
  return true;
}

bool MultiStr2MonoStr(const WordList& tokens, WordList* statements, Diagnostics* diagnostics) {
  statements->clear();
  std::string joined;
  JoinWords(tokens, &joined);
  WordList parts;
  SplitByChar(joined, &parts, ',');
  for (std::string& part : parts) {
    if (!EndsWithChar(part, ';')) part.push_back(';');
  }
  if (parts.empty()) return false;

  WordList words;
  SplitByChar(parts[0], &words, ' ');
  if (words.size() < 2) return false;

  // The shared type: the first statement's words but its last two (the
  // name and the ";"), without "*" and "&"; an "=" drops the word before it.
  std::string data_type;
  std::size_t remembered = 0;
  for (std::size_t i = 0; i + 2 < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "="sv) {
      if (data_type.size() > kTextBound) ReportLength(diagnostics, "strDataType Over = ", data_type.size());
      if (remembered < data_type.size()) data_type.resize(data_type.size() - remembered - 1);
      break;
    }
    if (!MatchListWord(word, "*,&").empty()) continue;
    if (!data_type.empty()) data_type.push_back(' ');
    data_type.append(word);
    remembered = word.size();
  }
  if (data_type.size() > kTextBound) {
    ReportLength(diagnostics, "MultiStr2MonoStr strDataType Over len =", data_type.size());
  }

  statements->reserve(parts.size());
  statements->push_back(std::move(parts[0]));
  for (std::size_t i = 1; i < parts.size(); ++i) {
    std::string statement;
    statement.reserve(data_type.size() + 1 + parts[i].size());
    statement.append(data_type).push_back(' ');
    statement.append(parts[i]);
    statements->push_back(std::move(statement));
  }
  return true;
}

bool AnaryzeVariable1(const WordList& words, std::string* entry, Diagnostics* diagnostics) {
  if (words.size() < 2) return false;
  std::string name;
  int kind = words[0] == "enum"sv ? kEnumeration : 0;
  bool in_brackets = false, after_equals = false, after_paren = false;
  for (const std::string& word : words) {
    if (word.size() > kTextBound) {
      diagnostics->Report(std::string(kAnalysisBufferOverrun) + "\n");
      return false;
    }
    if (word == "["sv) {
      kind = kArray;
      in_brackets = true;
      if (!name.empty() && name[0] != ']') {
        *entry = name + " T";
        return true;
      }
    } else if (in_brackets) {
      // The size of the array and everything after it say nothing more.
    } else if (word == "operator"sv) {
      return false;
    } else if (word == ";"sv) {
      *entry = name;
      entry->push_back(' ');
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

void SplitEntry(const std::string& entry, std::string* name, std::string* kind) {
  std::size_t blank = entry.find(' ');
  if (blank == std::string::npos) {
    *name = entry;
    kind->clear();
  } else {
    *name = entry.substr(0, blank);
    *kind = entry.substr(blank + 1);
  }
}
