// What the real tools print and write from the declaration scan: the
// keyword file of directory mode, and the records of rukc-records scan.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;

std::string KeywordFileOf(const std::string& header_name, const std::string& header,
                          const std::vector<std::string>& options = {}) {
  TempDir work;
  testing_support::WriteFile(work.Join("src/" + header_name), header);
  std::vector<std::string> arguments = {work.Join("src"), work.Join("OUT.DAT")};
  arguments.insert(arguments.end(), options.begin(), options.end());
  testing_support::RunResult result =
      testing_support::Run(testing_support::RukcBinary(), arguments, work.path());
  EXPECT_EQ(result.exit_status, 0);
  return ReadFile(work.Join("OUT.DAT"));
}

}  // namespace

TEST(ScanKeywordFile, WorkedExampleHeader) {
  std::string header = ReadFile(testing_support::DataPath("scan/worked_example.h"));
  ASSERT_FALSE(header.empty());
  EXPECT_EQ(KeywordFileOf("example.h", header),
            "MAX_ITEMS\r\nCFoo\r\nm_count\r\nSet\r\nDraw\r\nPOINT\r\nBYTE_ARRAY\r\n"
            "EColor\r\nRED\r\nGREEN\r\nBLUE\r\nFunc\r\ng_a\r\ng_b\r\nh1\r\n");
}

TEST(ScanKeywordFile, QualifiedNamesAreCutAfterTheirLastColon) {
  EXPECT_EQ(KeywordFileOf("statics.h", "int CFoo::s_count;\nvoid CFoo::CBar::Reset();\n"),
            "s_count\r\nReset\r\n");
}

// The kind options over the records of class bodies: types (a nested tag,
// a member typedef), functions (a body closed at file level), methods
// (STDMETHOD and inline members, a method defined outside its class), and
// everything, the member and extern variables included.
TEST(ScanKeywordFile, KindOptionsOverClassBodies) {
  const std::string header = ReadFile(testing_support::DataPath("kinds/class_bodies.h"));
  ASSERT_FALSE(header.empty());
  const struct {
    std::vector<std::string> options;
    const char* keywords;
  } cases[] = {
      {{"-d"}, "CView\r\nBase\r\nCache\r\n"},
      {{"-f"}, "Twice\r\n"},
      {{"-m"}, "Width\r\nPaint\r\nDraw\r\n"},
      {{}, "CView\r\nBase\r\nCache\r\nm_cache\r\nWidth\r\nPaint\r\nm_cx\r\ng_hMain\r\n"
           "Twice\r\nDraw\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeywordFileOf("class_bodies.h", header, c.options), c.keywords)
        << (c.options.empty() ? "no option" : c.options[0]);
  }
}

// The golden files are what the developer tool prints.
TEST(RukcRecordsScan, PrintsTheGoldenRecords) {
  struct Case {
    std::vector<std::string> arguments;
    int exit_status;
    std::string out;
  } cases[] = {
      {{"scan", testing_support::DataPath("scan/worked_example.h")}, 0,
       ReadFile(testing_support::DataPath("scan/worked_example.records"))},
      {{"scan", "--allow-duplicates", testing_support::DataPath("scan/mfc_dialog.h")}, 0,
       ReadFile(testing_support::DataPath("scan/mfc_dialog.all-records"))},
      {{"scan", testing_support::DataPath("scan/missing.h")}, 1, ""},
  };
  TempDir work;
  for (const Case& c : cases) {
    testing_support::RunResult result =
        testing_support::Run(testing_support::RecordsBinary(), c.arguments, work.path());
    EXPECT_EQ(result.exit_status, c.exit_status) << c.arguments.back();
    EXPECT_EQ(result.out, testing_support::PlatformStdout(c.out)) << c.arguments.back();
  }
}

// Headers that take every keyword context and the body tracking through
// their common forms, each against the whole of what rukc-records scan
// prints for it (NAME.records), and the keyword file of a directory-mode run
// over them (contexts.dat): a rule of one context that goes wrong changes
// lines of these.
TEST(ScanContextsGolden, RecordsAndKeywordFileStayWhole) {
  namespace fs = std::filesystem;
  const std::string folder = testing_support::DataPath("scan-contexts");
  TempDir work;
  int headers = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".h") continue;
    ++headers;
    fs::path golden = entry.path();
    golden.replace_extension(".records");
    testing_support::RunResult result = testing_support::Run(
        testing_support::RecordsBinary(), {"scan", entry.path().string()}, work.path());
    EXPECT_EQ(result.exit_status, 0) << entry.path();
    EXPECT_EQ(result.out, testing_support::PlatformStdout(ReadFile(golden.string())))
        << entry.path();
  }
  EXPECT_EQ(headers, 4);

  testing_support::RunResult run = testing_support::Run(
      testing_support::RukcBinary(), {folder, work.Join("OUT.DAT")}, work.path());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(ReadFile(work.Join("OUT.DAT")), ReadFile(folder + "/contexts.dat"));
}
