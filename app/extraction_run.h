// The extraction runs: from a source list to the keyword file.
#ifndef RUKC_APP_EXTRACTION_RUN_H_
#define RUKC_APP_EXTRACTION_RUN_H_

#include <cstddef>
#include <string>

#include "app/output_target.h"
#include "ordered/run_in_order.h"
#include "app/run_summary.h"
#include "platform/file_system.h"

// The source extensions of directory and project mode.
inline constexpr const char kSourceExtensions[] = "c,cpp,h,hh,hpp,hxx";

// Both read and say everything through `files`.
//
// Directory mode (the tree of `directory`; null: the current working
// directory) or, with `project_mode`, the project file found there; a
// `directory` that names a project file or a solution is read as such
// (project_input.h), with or without `project_mode`. Scans
// each header whose conditional blocks are balanced and writes the name of
// every record to the target, which it opens; the caller commits it. True
// when the keyword file was written whole; false, said on standard error,
// when the run failed, and then the caller leaves the old keyword file as
// it is: an empty keyword file path or directory text (before any file is
// looked for), a project file that is missing, unreadable or the keyword
// file itself, a target directory that cannot be read, a source that is the
// keyword file or ran out of memory, no header at all. A folder below the
// target or a source that cannot be read is said, and the run goes on. The
// headers are read on `jobs` threads; the output is the same for any
// number. `tally`, when given, counts what the run read and wrote.
bool ExtractFromDirectory(platform::FileSystem& files, OutputTarget* target,
                          const std::string* directory, bool project_mode,
                          unsigned jobs = DefaultScanJobs(), RunTally* tally = nullptr);

// Current-directory project mode: headers and C sources listed in the
// project file of the current working directory go through the check; the
// headers are scanned. True when the keyword file was written whole, false
// as for ExtractFromDirectory.
bool ExtractFromCurrentProject(platform::FileSystem& files, OutputTarget* target,
                               unsigned jobs = DefaultScanJobs(), RunTally* tally = nullptr);

#endif  // RUKC_APP_EXTRACTION_RUN_H_
