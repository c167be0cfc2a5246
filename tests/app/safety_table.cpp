#include "safety_table.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "filled_message.h"
#include "platform/error_text.h"
#include "platform/host_files.h"
#include "text/messages.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>

#include <cerrno>
#endif

namespace safety_table {

namespace fs = std::filesystem;

#if defined(_WIN32)
const char kPosixOnly[] = "POSIX file types, permissions, mounts and signals";
const char kMemorySkip[] = "memory limits and peaks are POSIX";
const unsigned long kNotFound = ERROR_FILE_NOT_FOUND;
const unsigned long kPathNotFound = ERROR_PATH_NOT_FOUND;
const unsigned long kNoRight = ERROR_ACCESS_DENIED;
#else
const char kPosixOnly[] = "";
#if defined(RUKC_TESTS_SANITIZED)
const char kMemorySkip[] = "the sanitizers hold memory of their own";
#else
const char kMemorySkip[] = "";
#endif
const unsigned long kNotFound = ENOENT;
const unsigned long kPathNotFound = ENOENT;
const unsigned long kNoRight = EACCES;
#endif

const char kGenerated[] = "ALPHA\r\nBeta\r\n";
const char kBase[] = "HAND // written by hand\r\nMADE\r\n";
const char kBaseKeywords[] = "HAND MADE\r\n";
const char kOld[] = "OLD\r\n";

void Write(const std::string& dir, const std::string& relative, const std::string& bytes) {
  testing_support::WriteFile(dir + "/" + relative, bytes);
}

std::string Said(const char* message, const std::string& path, unsigned long code) {
  return FillMessage(message, path, platform::ErrorText(code)) + "\n";
}

std::string SaidSame(const std::string& keyword_file, const std::string& base_file) {
  return FillMessage(kSameFileRefused, keyword_file, base_file) + "\n";
}

void WriteSources(const std::string& dir) {
  Write(dir, "src/a.h", "#define ALPHA 1\n");
  Write(dir, "src/b.h", "struct Beta { int x; };\n");
}

namespace {

// The progress lines a run prints before any diagnostic.
std::string Echo(const std::vector<std::string>& arguments) {
  std::string echo = testing_support::StartUpLines() + "0:" + testing_support::RukcBinary() + "\n";
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    echo += std::to_string(i + 1) + ":" + arguments[i] + "\n";
  }
  return echo;
}

// What the run's standard output and error must be.
std::string ExpectedOut(const Row& row) {
  if (row.start.close_stdout || row.start.discard_stdout) return "";
  std::string out = Echo(row.arguments) + row.out;
  if (row.start.stdout_to_head) out = out.substr(0, out.find('\n') + 1);
  return testing_support::PlatformStdout(out);
}

std::string ExpectedErr(const Row& row) {
  return row.start.close_stderr ? "" : testing_support::PlatformStdout(row.err);
}

// Texts of any size: the failure message shows the start of a long one,
// never the whole.
void ExpectSame(const char* what, const std::string& actual, const std::string& expected) {
  constexpr std::size_t kShown = 4000;
  if (actual.size() < kShown && expected.size() < kShown) {
    EXPECT_EQ(actual, expected) << what;
  } else {
    EXPECT_TRUE(actual == expected) << what << " (" << actual.size() << " bytes, expected "
                                    << expected.size() << "): " << actual.substr(0, kShown);
  }
}

// Whether the run said that memory ran out: each line of standard error
// ends in the system's reason for it.
bool RanOutOfMemory(const testing_support::RunResult& run) {
  if (run.err.empty()) return false;
  const std::string reason = platform::OutOfMemoryText();
  std::size_t start = 0;
  while (start < run.err.size()) {
    std::size_t end = run.err.find('\n', start);
    if (end == std::string::npos) return false;
    std::string line = run.err.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < reason.size() || line.compare(line.size() - reason.size(), reason.size(), reason) != 0) {
      return false;
    }
    start = end + 1;
  }
  return true;
}

// Standard output of a run out of memory: the progress lines, then only
// the "error :" lines of the headers that ran out.
void ExpectOnlyErrorLines(const std::string& out, const std::string& progress) {
  ASSERT_EQ(out.substr(0, progress.size()), progress);
  const std::string error = "error :";
  for (std::size_t start = progress.size(); start < out.size();) {
    std::size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    EXPECT_EQ(out.compare(start, error.size(), error), 0) << out.substr(start, end - start);
    start = end + 1;
  }
}

}  // namespace

void RunRow(const Case& row_case) {
  testing_support::TempDir work;
  const std::string& dir = work.path();
  Row row = row_case.setup(dir);
  struct Cleanup {
    std::function<void()> undo;
    ~Cleanup() {
      if (undo) undo();
    }
  } cleanup{row.cleanup};
  if (!row.skip.empty()) GTEST_SKIP() << row.skip;

  std::string program = testing_support::RukcBinary();
  std::vector<std::string> arguments = row.arguments;
  if (row.unprivileged) {
#if defined(_WIN32)
    GTEST_SKIP() << "file permissions do not bind this user";
#else
    // Permissions do not bind a superuser: such a row runs the tool as an
    // unprivileged user, in a directory open to it.
    const char kSetpriv[] = "/usr/bin/setpriv";
    if (geteuid() != 0) {
      // Already unprivileged: the permissions bind as they are.
    } else if (access(kSetpriv, X_OK) != 0) {
      GTEST_SKIP() << "no way to drop the superuser's rights";
    } else {
      fs::permissions(dir, fs::perms::all);
      arguments.insert(arguments.begin(),
                       {"--reuid=65534", "--regid=65534", "--clear-groups", "--", program});
      program = kSetpriv;
    }
#endif
  }
  // What a run out of memory must leave; every run starts from it. Kept
  // only for such rows: the run's measured memory includes the test's
  // until it starts the program.
  std::map<std::string, std::string> before = testing_support::Snapshot(dir);
  std::map<std::string, std::string> expected =
      row.may_run_out ? before : std::move(before);
  for (const auto& change : row.changes) {
    if (change.second.empty()) {
      expected.erase(change.first);
    } else {
      expected[change.first] = change.second;
    }
  }

  // The files a run may change as they were: each run starts from them.
  std::map<std::string, std::string> old_bytes;
  for (const auto& change : row.changes) {
    std::string path = dir + "/" + change.first;
    if (testing_support::FileExists(path)) old_bytes[change.first] = testing_support::ReadFile(path);
  }
  testing_support::RunOptions start = row.start;
  start.timeout_seconds = kHangSeconds;
  for (int i = 0; i < row.runs; ++i) {
    SCOPED_TRACE("run " + std::to_string(i + 1) + " of " + std::to_string(row.runs));
    testing_support::RunResult run =
        testing_support::Run(program, arguments, dir + "/" + row.working_dir, start);

    ASSERT_FALSE(run.timed_out) << "hung for " << kHangSeconds << " s";
    EXPECT_EQ(run.exit_status, 0);
    if (row.may_run_out && RanOutOfMemory(run)) {
      Row progress = row;
      progress.out = "";
      ExpectOnlyErrorLines(run.out, ExpectedOut(progress));
      EXPECT_EQ(testing_support::SnapshotDifference(before, testing_support::Snapshot(dir)), "")
          << "a run out of memory changed a file";
      continue;
    }
    ExpectSame("standard output", run.out, ExpectedOut(row));
    ExpectSame("standard error", run.err, ExpectedErr(row));
    if (row.peak_mb > 0) {
      EXPECT_LT(run.peak_kb, row.peak_mb * 1024) << "KB at the peak";
    }
    if (row.check) row.check();
    EXPECT_EQ(testing_support::SnapshotDifference(expected, testing_support::Snapshot(dir)), "")
        << "the run changed more than its keyword file, or left a file behind";
    if (i + 1 == row.runs) break;
    for (const auto& change : row.changes) {
      auto old = old_bytes.find(change.first);
      if (old == old_bytes.end()) {
        fs::remove(dir + "/" + change.first);
      } else {
        testing_support::WriteFile(dir + "/" + change.first, old->second);
      }
    }
  }
}

}  // namespace safety_table
