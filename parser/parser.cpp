#include "parser/parser.h"

#include "parser/check_and_scan.h"
#include "parser/declaration_scanner.h"
#include "parser/function_scanner.h"
#include "reader/conditional_check.h"

bool ParserCType::AnalyzeFunctions(RecordList*, bool, int, bool, bool, Diagnostics*) {
  return true;
}

bool ParserC::AnalyzeFunctions(RecordList* records, bool with_line, int mode,
                               bool allow_duplicates, bool full_text, Diagnostics* diagnostics) {
  ScanFunctionHeads(source(), records, with_line, mode, allow_duplicates, full_text, diagnostics);
  return true;
}

bool ParserC::ScanDeclarations(bool allow_duplicates, RecordList* records,
                               Diagnostics* diagnostics) {
  ScanDeclarationsIn(source(), allow_duplicates, records, diagnostics);
  return true;
}

bool ParserC::CheckConditionalBlocks(Diagnostics* diagnostics) const {
  return ::CheckConditionalBlocks(source(), diagnostics);
}

bool ParserC::CheckAndScanDeclarations(bool allow_duplicates, RecordList* records,
                                       Diagnostics* check_messages,
                                       PendingDiagnostics* scan_messages) {
  return ::CheckAndScanDeclarations(source(), allow_duplicates, records, check_messages,
                                    scan_messages);
}
