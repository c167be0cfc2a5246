// The declaration scanner: one pass over the logical lines of a header.
#ifndef RUKC_PARSER_DECLARATION_SCANNER_H_
#define RUKC_PARSER_DECLARATION_SCANNER_H_

#include <string>

#include "text/record_list.h"

// Scans the file at `path` and appends the keyword records of the names it
// declares (see ParserC::ScanDeclarations). False when it cannot be opened.
bool ScanDeclarationsIn(const std::string& path, bool allow_duplicates, RecordList* records);

#endif  // RUKC_PARSER_DECLARATION_SCANNER_H_
