// The extraction runs: from a source list to the keyword file.
#ifndef RUKC_APP_EXTRACTION_RUN_H_
#define RUKC_APP_EXTRACTION_RUN_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "app/output_target.h"
#include "app/run_in_order.h"

// The source extensions of directory and project mode.
inline constexpr const char kSourceExtensions[] = "c,cpp,h,hh";

// Directory mode (the tree of `directory`; null: the current working
// directory) or, with `project_mode`, the project file found there. Scans
// each header whose conditional blocks are balanced and writes the name of
// every record to the target, which it opens; the caller commits it. True
// when the keyword file was written. An empty keyword file path or
// directory text fails, said, before any file is looked for. The headers
// are read on `jobs` threads; the output is the same for any number.
bool ExtractFromDirectory(OutputTarget* target, const std::string* directory, bool project_mode,
                          unsigned jobs = DefaultScanJobs());

// Current-directory project mode: headers and C sources listed in the
// project file of the current working directory go through the check; the
// headers are scanned. True when the keyword file was written.
bool ExtractFromCurrentProject(OutputTarget* target, unsigned jobs = DefaultScanJobs());

// The keyword of a record: its name field (up to the first TAB) after the
// last ":", "|" or "^", wherever it stands (even as the second byte of a
// double-byte character).
std::string_view KeywordOfRecord(std::string_view record);

#endif  // RUKC_APP_EXTRACTION_RUN_H_
