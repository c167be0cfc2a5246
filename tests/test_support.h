// Shared helpers of the tests: temporary directories, files, and running
// the real binaries.
#ifndef RUKC_TESTS_TEST_SUPPORT_H_
#define RUKC_TESTS_TEST_SUPPORT_H_

#include <string>
#include <vector>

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

// The path of a fixture under tests/data.
std::string DataPath(const std::string& relative);

struct RunResult {
  int exit_status = -1;
  std::string out;  // standard output, bytes
  std::string err;  // standard error, bytes
};

// Runs `program` with `arguments` in `working_dir`, standard input empty.
RunResult Run(const std::string& program, const std::vector<std::string>& arguments,
              const std::string& working_dir);

// `lf_text` as a program's standard output (or standard error) shows it on
// this platform: the Windows console's text mode writes each LF as CR LF.
std::string PlatformStdout(const std::string& lf_text);

// The built tool and the developer tool.
std::string RukcBinary();
std::string RecordsBinary();

}  // namespace testing_support

#endif  // RUKC_TESTS_TEST_SUPPORT_H_
