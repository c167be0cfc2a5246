#include "parser/parser.h"

#include "parser/declaration_scanner.h"
#include "parser/function_scanner.h"
#include "reader/conditional_check.h"

bool ParserCType::AnalyzeFunctions(RecordList*, bool, int, bool, bool) { return true; }

bool ParserC::AnalyzeFunctions(RecordList* records, bool with_line, int mode,
                               bool allow_duplicates, bool full_text) {
  return ScanFunctionHeads(sourcePath, records, with_line, mode, allow_duplicates, full_text);
}

bool ParserC::ScanDeclarations(bool allow_duplicates, RecordList* records) {
  return ScanDeclarationsIn(sourcePath, allow_duplicates, records);
}

bool ParserC::CheckConditionalBlocks(const std::string& path) {
  return ::CheckConditionalBlocks(path);
}

void ParserC::SplitEntry(const std::string& entry, std::string* name, std::string* kind) {
  std::size_t blank = entry.find(' ');
  if (blank == std::string::npos) {
    *name = entry;
    kind->clear();
  } else {
    *name = entry.substr(0, blank);
    *kind = entry.substr(blank + 1);
  }
}
