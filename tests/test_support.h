// Shared helpers of the tests: temporary directories, files, and running
// the real binaries.
#ifndef RUKC_TESTS_TEST_SUPPORT_H_
#define RUKC_TESTS_TEST_SUPPORT_H_

#include <map>
#include <set>
#include <string>
#include <vector>

#include "reader/source_file.h"

namespace testing_support {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // path() + "/" + relative
  std::string Join(const std::string& relative) const;

 private:
  std::string path_;
};

// Writes `bytes` to `path` as they stand, creating missing parent directories.
void WriteFile(const std::string& path, const std::string& bytes);
// The bytes of `path`; empty when it cannot be read.
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
// The names of the entries of `dir` itself.
std::set<std::string> EntryNames(const std::string& dir);

// The path of a fixture under tests/data.
std::string DataPath(const std::string& relative);

// Reads the file at `path` from disk as a run reads a source (whole up to
// `whole_limit` bytes, else in blocks); false, with the reason, when it
// cannot be read.
bool ReadFromDisk(const std::string& path, SourceFile* source, std::string* err,
                  std::uint64_t whole_limit = UINT64_MAX);

// A source file of `bytes`, as a run reads the file `path` (its kind from
// that name): the reader and the scans are fed without a file on disk.
SourceFile SourceOf(const std::string& bytes, const std::string& path = "test.h");
// The file at `path` as a run reads it; empty bytes when it cannot be read.
SourceFile SourceFromDisk(const std::string& path);

// Every entry under `root` (links not followed) with its type and
// permissions, and the bytes of each regular file. FIFOs, devices and
// sockets are named, never opened.
std::map<std::string, std::string> Snapshot(const std::string& root);
// The entries in which two snapshots differ, each with the start of what
// it holds in both; empty when they are equal. Short, however big the
// files: a test's failure message must not hold them whole.
std::string SnapshotDifference(const std::map<std::string, std::string>& expected,
                               const std::map<std::string, std::string>& actual);
// The entry Snapshot shows for a regular file with `bytes` that a program
// of this test run creates (0666 less the umask).
std::string NewFileEntry(const std::string& bytes);

struct RunResult {
  int exit_status = -1;    // 128 + the signal for a run a signal ended
  bool timed_out = false;  // killed after the time it was given
  std::string out;  // standard output, bytes
  std::string err;  // standard error, bytes
  long peak_kb = 0;  // the most memory it held at once (POSIX: the largest resident size)
};

// How a run is started. All but the timeout are POSIX only.
struct RunOptions {
  int timeout_seconds = 0;  // 0: no limit
  // Standard output or error closed before the program starts (">&-").
  bool close_stdout = false;
  bool close_stderr = false;
  // Standard output into a pipe whose reader leaves after the first line
  // ("| head -1"); `out` is that line.
  bool stdout_to_head = false;
  // Standard output thrown away (for runs that print gigabytes).
  bool discard_stdout = false;
  // Standard error into the file standard output goes to, one open file
  // for both ("> log 2>&1"): `out` has both streams as they landed.
  bool both_to_one_file = false;
  // The program's address space, in KB (ulimit -v); 0: as it is.
  unsigned long memory_limit_kb = 0;
  // The largest file it may write, in KB (ulimit -f); 0: as it is.
  unsigned long file_size_limit_kb = 0;
};

// Runs `program` with `arguments` in `working_dir`, standard input empty;
// with `timeout_seconds`, kills it when it runs longer.
RunResult Run(const std::string& program, const std::vector<std::string>& arguments,
              const std::string& working_dir, int timeout_seconds = 0);
RunResult Run(const std::string& program, const std::vector<std::string>& arguments,
              const std::string& working_dir, const RunOptions& options);

// `lf_text` as a program's standard output (or standard error) shows it on
// this platform: the Windows console's text mode writes each LF as CR LF.
std::string PlatformStdout(const std::string& lf_text);

// What every run of the tool writes first, LF-ended: the start-up line with
// the project's version, then "Ruk Start".
std::string StartUpLines();
// The start-up lines and the echo of the program and of `arguments`, as a
// run of the tool prints them on this platform.
std::string StartUpEcho(const std::vector<std::string>& arguments);
// The 31 lines of the usage banner as the tool writes them (LF line ends).
std::string UsageBanner();
// The help as the tool writes it (LF line ends).
std::string HelpText();

// The built tool and the developer tool.
std::string RukcBinary();
std::string RecordsBinary();

}  // namespace testing_support

#endif  // RUKC_TESTS_TEST_SUPPORT_H_
