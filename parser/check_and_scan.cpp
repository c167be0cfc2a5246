/*
 * Runs the conditional check and the declaration scan over one source, the check alone deciding
 * the result. A whole source is checked to its end before scanning starts. Otherwise two readers
 * share one pass and take turns, so records and messages of the scan stay provisional until the
 * check has ended.
 */
#include "parser/check_and_scan.h"

#include <cstdint>
#include <string_view>

#include "parser/declaration_scanner.h"
#include "reader/conditional_check.h"
#include "reader/joined_lines.h"
#include "reader/my_file.h"
#include "reader/source_pass.h"

bool CheckAndScanDeclarations(const SourceFile& source, bool allow_duplicates,
                              RecordList* records, Diagnostics* check_messages,
                              PendingDiagnostics* scan_messages) {
  if (source.whole()) {
    if (!CheckConditionalBlocks(source, check_messages)) {
      // No line was scanned yet, so `records` needs no clearing here.
      scan_messages->Drop();
      return false;
    }
    scan_messages->Keep();
    ScanDeclarations(source, allow_duplicates, records, scan_messages);
    return true;
  }

  // Two readers over the blocks read once; whichever is behind reads next.
  SourcePass pass(source, 2);
  CMyFile check_reader, scan_reader;
  check_reader.Open(pass.reader(0), source.kind, check_messages);
  scan_reader.Open(pass.reader(1), source.kind, scan_messages);
  ConditionalCheck check;
  JoinedLines lines(&scan_reader);
  DeclarationScanner scanner(allow_duplicates, records, scan_messages);
  bool checking = true, scanning = true;
  std::string_view text, line;
  LineKind kind = LineKind::Code;
  std::int32_t number = 0;
  while (checking || scanning) {
    // On a tie the check goes first; once either side has ended, the other runs on alone.
    if (checking && (!scanning || pass.taken(0) <= pass.taken(1))) {
      if (!check_reader.ReadLine(&text, &kind)) {
        checking = false;
        // The verdict is settled here, though the scan may still have lines left, so the loop goes
        // on.
        scan_messages->Keep();
      } else if (!check.TakeLine(text, kind)) {
        scan_messages->Drop();
        // Lines scanned ahead of the refused one may already have added records.
        records->Clear();
        return false;
      }
      continue;
    }
    // One line of the reader a step, comments too: the scan never runs far
    // ahead of the check through a long comment.
    bool complete = false;
    if (!lines.Step(&line, &number, &complete)) {
      scanning = false;
    } else if (complete) {
      scanner.ScanLine(line, number);
    }
  }
  return true;
}
