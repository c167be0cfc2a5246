// parser/check_and_scan.h: a file read in blocks by the check and the scan
// side by side gives what the check and then the scan give on the file held
// whole: the same verdict, the same records, the same messages in the same
// order, the scan's only for a file that passes.
#include "parser/check_and_scan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support.h"
#include "text/diagnostics.h"

namespace {

// The scan's messages, held until the verdict.
class Pending final : public PendingDiagnostics {
 public:
  void Report(std::string_view message) override {
    if (!dropped_) (kept_ ? *out_ : held_).append(message);
  }
  void Keep() override {
    kept_ = true;
    out_->append(held_);
  }
  void Drop() override { dropped_ = true; }
  explicit Pending(std::string* out) : out_(out) {}

 private:
  std::string* out_;
  std::string held_;
  bool kept_ = false, dropped_ = false;
};

struct Outcome {
  bool passed = false;
  std::string out;  // messages of both, then the records
};

// Checks and scans the file at `path`, read whole or (`whole_limit` 0) in
// blocks of `block_size`.
Outcome CheckAndScan(const std::string& path, std::uint64_t whole_limit,
                     std::size_t block_size = 64 * 1024) {
  SourceFile source;
  std::string err;
  EXPECT_TRUE(testing_support::ReadFromDisk(path, &source, &err, whole_limit)) << err;
  source.block_size = block_size;
  EXPECT_EQ(source.whole(), whole_limit != 0);
  Outcome outcome;
  struct Direct final : Diagnostics {
    std::string* out;
    void Report(std::string_view message) override { out->append(message); }
  } check_messages;
  check_messages.out = &outcome.out;
  Pending scan_messages(&outcome.out);
  RecordList records;
  outcome.passed = CheckAndScanDeclarations(source, false, &records, &check_messages, &scan_messages);
  for (std::string_view record : records) outcome.out.append(record).append("\n");
  return outcome;
}

void ExpectSameEitherWay(const std::string& path, bool passes) {
  Outcome whole = CheckAndScan(path, UINT64_MAX);
  EXPECT_EQ(whole.passed, passes) << path;
  for (std::size_t block_size : {1, 7, 4096, 64 * 1024}) {
    Outcome blocks = CheckAndScan(path, 0, block_size);
    EXPECT_EQ(blocks.passed, whole.passed) << path << ", blocks of " << block_size;
    EXPECT_EQ(blocks.out, whole.out) << path << ", blocks of " << block_size;
  }
}

}  // namespace

TEST(CheckAndScanDeclarations, BlocksGiveWhatTheWholeFileGives) {
  namespace fs = std::filesystem;
  int seen = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(testing_support::DataPath("scan"))) {
    if (entry.path().extension() != ".h") continue;
    ++seen;
    ExpectSameEitherWay(entry.path().string(), true);
  }
  EXPECT_GE(seen, 4);
}

// Files of several blocks, with messages from the check's reader and from
// the scan, and one that fails only near its end.
TEST(CheckAndScanDeclarations, LargeFilesPassingAndFailing) {
  testing_support::TempDir dir;
  // A long comment first: the scan passes over it a line at a time, as the
  // check does.
  std::string body = "/*\n";
  for (int i = 0; i < 5000; ++i) body += " * licence text line " + std::to_string(i) + "\n";
  body += " */\n";
  for (int i = 0; body.size() < 600 * 1024; ++i) {
    body += "int g_value" + std::to_string(i) + "; /* counter */\n";
    if (i % 1000 == 0) body += "int g_long" + std::string(1500, 'x') + ";\n";  // both complain
    if (i % 777 == 0) body += "#if A\nstruct S" + std::to_string(i) + " { int m; };\n#endif\n";
  }
  testing_support::WriteFile(dir.Join("passes.h"), body);
  testing_support::WriteFile(dir.Join("fails.h"), body + "#if B\nvoid f() {\n#endif\n}\n");
  ExpectSameEitherWay(dir.Join("passes.h"), true);
  ExpectSameEitherWay(dir.Join("fails.h"), false);
  Outcome failed = CheckAndScan(dir.Join("fails.h"), 0);
  EXPECT_EQ(failed.out.find("g_value"), std::string::npos) << "no record of a failed file";
  EXPECT_NE(failed.out.find("FgetsC inBuf Overrun"), std::string::npos) << "the check's own messages";
}
