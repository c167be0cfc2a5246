// One source file of a run, read on any thread: the check and the scan, and
// what they give written to the item's output.
#ifndef RUKC_APP_SOURCE_READING_H_
#define RUKC_APP_SOURCE_READING_H_

#include <string>
#include <string_view>

#include "ordered/run_in_order.h"
#include "app/run_summary.h"
#include "platform/file_system.h"
#include "reader/source_file.h"
#include "text/file_kind.h"

// Which files of the source list a run reads.
enum class Reading {
  kHeaders,          // headers: checked, and scanned when they pass
  kHeadersAndCCode,  // the same, and C sources checked only
};

bool IsRead(FileKind kind, Reading reading);

// What every source of one run shares.
struct SourceRun {
  platform::FileSystem* files = nullptr;  // where the sources are read
  Reading reading = Reading::kHeaders;
  unsigned classes = ~0u;       // the classes of record written (OutputTarget::classes)
  std::string keyword_file;     // the keyword file's path, as given
  platform::FileId keyword_id;  // the file its commit replaces, if any
  RunTally* tally = nullptr;    // the headers read and skipped are counted here, when given
};

// Reads the source once and checks its conditional blocks and, when they
// are balanced and it is a header, scans its declarations; the messages and
// the keyword of each record go to `out`. A header the check refuses is
// said on standard error (through `out`) with the reason in words. A file that `run.reading` leaves out,
// or a FIFO, device or socket, gives nothing; one that cannot be opened or
// read is said on standard error (through `out`) and gives no keyword.
// False, said, when the run must end: the file is the keyword file, memory
// ran out (in directory and project mode also "error :" and the path on
// standard output), or held messages were lost.
bool ReadSource(const SourcePath& where, const SourceRun& run, ItemOutput& out);

// The keyword of a record: its name field (up to the first TAB) after the
// last ":", "|" or "^", wherever it stands (even as the second byte of a
// double-byte character).
std::string_view KeywordOfRecord(std::string_view record);

#endif  // RUKC_APP_SOURCE_READING_H_
