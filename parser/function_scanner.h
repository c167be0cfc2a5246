// The scan of function and method heads at brace depth 0.
#ifndef RUKC_PARSER_FUNCTION_SCANNER_H_
#define RUKC_PARSER_FUNCTION_SCANNER_H_

#include <string>

#include "text/record_list.h"

// See ParserC::AnalyzeFunctions.
bool ScanFunctionHeads(const std::string& path, RecordList* records, bool with_line, int mode,
                       bool allow_duplicates, bool full_text);

#endif  // RUKC_PARSER_FUNCTION_SCANNER_H_
