// The scan of function and method heads at brace depth 0.
#ifndef RUKC_PARSER_FUNCTION_SCANNER_H_
#define RUKC_PARSER_FUNCTION_SCANNER_H_

#include "reader/source_file.h"
#include "text/diagnostics.h"
#include "text/record_list.h"

// See ParserC::AnalyzeFunctions.
void ScanFunctionHeads(const SourceFile& source, RecordList* records, bool with_line, int mode,
                       bool allow_duplicates, bool full_text, Diagnostics* diagnostics);

#endif  // RUKC_PARSER_FUNCTION_SCANNER_H_
