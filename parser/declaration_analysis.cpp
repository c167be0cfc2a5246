#include "parser/parser.h"

// Not built yet: no declaration yields an entry.
bool ParserCType::AnalyzeDeclaration(const WordList& tokens, WordList* entries) {
  entries->clear();
  return tokens.size() >= 2;
}
bool ParserCType::MultiStr2MonoStr(const WordList&, WordList* statements) {
  statements->clear();
  return false;
}
bool ParserCType::AnaryzeVariable1(const WordList&, std::string*) { return false; }
