// The conditional block check and, for a file that passes, the declaration
// scan, in one reading of the file: a file held whole is checked and then
// scanned; a larger one is read once, in blocks, by both at the same pace,
// so the scan runs ahead of the check's verdict.
#ifndef RUKC_PARSER_CHECK_AND_SCAN_H_
#define RUKC_PARSER_CHECK_AND_SCAN_H_

#include "reader/source_file.h"
#include "text/diagnostics.h"
#include "text/record_list.h"

// True when the file passed the check; its records are then in `records`
// (empty before). The check's messages go to `check_messages` as they come;
// the scan's to `scan_messages`, kept when the file passes and dropped when
// it fails, when `records` is emptied again. Memory that runs out ends it
// with std::bad_alloc: its records are then no file's whole.
bool CheckAndScanDeclarations(const SourceFile& source, bool allow_duplicates,
                              RecordList* records, Diagnostics* check_messages,
                              PendingDiagnostics* scan_messages);

#endif  // RUKC_PARSER_CHECK_AND_SCAN_H_
