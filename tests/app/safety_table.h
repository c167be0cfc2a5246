// The end-to-end safety table: the real binary where a careless or hostile
// setup could make it destroy files, hang a build, or fail without a word.
// One row per case, each in its own temporary directory. A row names what
// the run may change; everything else in the directory must stay as it
// was, and no temporary file may be left. Every run has kHangSeconds; past
// them it counts as hung.
#ifndef RUKC_TESTS_APP_SAFETY_TABLE_H_
#define RUKC_TESTS_APP_SAFETY_TABLE_H_

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "test_support.h"

namespace safety_table {

constexpr int kHangSeconds = 20;

struct Row {
  std::vector<std::string> arguments;
  // The entries the run may change: the Snapshot entry each must have
  // afterwards, or "" for one that must be gone.
  std::map<std::string, std::string> changes = {};
  // Standard error, with LF line ends.
  std::string err = "";
  // Further checks after the run.
  std::function<void()> check = nullptr;
  // Undone after the run, before the directory goes.
  std::function<void()> cleanup = nullptr;
  // Why the row cannot run on this host; empty when it can.
  std::string skip = "";
  // The working directory, relative to the row's directory.
  std::string working_dir = "";
  // Run as an unprivileged user, for rows about permissions.
  bool unprivileged = false;
  // Standard output after the progress lines, with LF line ends.
  std::string out = "";
  // How the run starts (its timeout is kHangSeconds).
  testing_support::RunOptions start = {};
  // The most memory the run may hold, in MB; 0: not measured.
  long peak_mb = 0;
  // Under a memory limit the run may also end out of memory: then every
  // line it says on standard error gives the system's reason for no
  // memory, standard output after the progress lines has only "error :"
  // lines, and every file stays as it was, the old keyword file byte for
  // byte.
  bool may_run_out = false;
  // How many times the row runs from its one setup: a fault that shows in
  // some runs only.
  int runs = 1;
};

struct Case {
  const char* name;
  std::function<Row(const std::string& dir)> setup;
};

inline void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

// Sets up the row in a fresh directory, runs it and checks it.
void RunRow(const Case& row);

// Why a row cannot run here: empty when it can. Rows about POSIX file
// kinds, permissions and mounts; rows that measure memory or limit it,
// which the sanitizers' own memory would spoil.
extern const char kPosixOnly[];
extern const char kMemorySkip[];

// The system's code for a missing file, for a missing folder on the way,
// and for no right.
extern const unsigned long kNotFound;
extern const unsigned long kPathNotFound;
extern const unsigned long kNoRight;

void Write(const std::string& dir, const std::string& relative, const std::string& bytes);

// A failure as the tool says it on standard error.
std::string Said(const char* message, const std::string& path, unsigned long code);
std::string SaidSame(const std::string& keyword_file, const std::string& base_file);

// Two headers every row's tree has, what the keyword file makes of them,
// a base file and what it adds.
void WriteSources(const std::string& dir);
extern const char kGenerated[];
extern const char kBase[];
extern const char kBaseKeywords[];
// The old keyword file of the rows that must keep it.
extern const char kOld[];

}  // namespace safety_table

#endif  // RUKC_TESTS_APP_SAFETY_TABLE_H_
