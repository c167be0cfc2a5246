// The scan of function and method heads at brace depth 0.
#ifndef RUKC_PARSER_FUNCTION_SCANNER_H_
#define RUKC_PARSER_FUNCTION_SCANNER_H_

#include "reader/source_file.h"
#include "text/diagnostics.h"
#include "text/record_list.h"

// Appends the records of the function and method heads at brace depth 0:
// "NAME\tLINE\tf" for definitions and "NAME\tLINE\tp" for declarations
// (the bare name when `with_line` is false; the whole declaration text as
// the name with `full_text`). `mode` 0: every definition, 1: definitions
// without a colon, 2: with a colon, other: none; declarations only for
// modes below 2. Unique by name unless `allow_duplicates`.
void ScanFunctionHeads(const SourceFile& source, RecordList* records, bool with_line, int mode,
                       bool allow_duplicates, bool full_text, Diagnostics* diagnostics);

#endif  // RUKC_PARSER_FUNCTION_SCANNER_H_
