// Directives written with blanks after the "#" are read as directives by
// the scan, as by the check, whether the file is held whole or read in
// blocks by both side by side.
#include <gtest/gtest.h>

#include <string>

#include "parser/check_and_scan.h"
#include "parser/declaration_scanner.h"
#include "test_support.h"
#include "text/diagnostics.h"

namespace {

class Pending final : public PendingDiagnostics {
 public:
  void Report(std::string_view message) override { held_.append(message); }
  void Keep() override {}
  void Drop() override { held_.clear(); }
  const std::string& text() const { return held_; }

 private:
  std::string held_;
};

std::string Lines(const RecordList& records) {
  std::string out;
  for (std::string_view record : records) out.append(record).append("\n");
  return out;
}

TEST(SpacedDirectives, ScanReadsThemAsDirectives) {
  struct Case {
    const char* what;
    const char* header;
    const char* records;
  } cases[] = {
      {"blanks after the hash",
       "#  define MAX_A 10\n# if defined(X)\n#\tdefine MAX_B 20\n# endif\nint v;\n",
       "MAX_A\t1\td\nMAX_B\t3\td\nv\t5\tV\n"},
      {"continued define", "# define M(a) \\\n  (a)\nint z;\n", "M\t2\td\nz\t3\tV\n"},
      {"behind a block comment", "/* c */ #  define AFTER 1\nint w;\n", "AFTER\t1\td\nw\t2\tV\n"},
      {"line marker stays", "# 1 \"x.h\"\nint u;\n", "u\t2\tV\n"},
  };
  for (const auto& c : cases) {
    RecordList records;
    DiagnosticsText diagnostics;
    ScanDeclarations(testing_support::SourceOf(c.header), false, &records, &diagnostics);
    EXPECT_EQ(Lines(records), c.records) << c.what;
    EXPECT_EQ(diagnostics.text(), "") << c.what;

    // The same when the check and the scan read the file in blocks.
    testing_support::TempDir dir;
    std::string path = dir.Join("t.h");
    testing_support::WriteFile(path, c.header);
    SourceFile blocks;
    std::string err;
    ASSERT_TRUE(testing_support::ReadFromDisk(path, &blocks, &err, 0)) << err;
    blocks.block_size = 3;
    RecordList block_records;
    DiagnosticsText check_messages;
    Pending scan_messages;
    EXPECT_TRUE(CheckAndScanDeclarations(blocks, false, &block_records, &check_messages,
                                         &scan_messages))
        << c.what;
    EXPECT_EQ(Lines(block_records), c.records) << c.what;
  }
}

}  // namespace
