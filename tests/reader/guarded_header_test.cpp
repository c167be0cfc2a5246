// C headers whose linkage block is opened and closed under
// "#ifdef __cplusplus" pass the conditional check, so a directory-mode run
// writes what their declaration scan records.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "test_support.h"

namespace {

using testing_support::DataPath;
using testing_support::ReadFile;
using testing_support::TempDir;

TEST(GuardedHeader, DirectoryModeWritesItsRecords) {
  for (std::string name : {"ini_parser", "win32_api"}) {
    std::string records = ReadFile(DataPath("scan/" + name + ".records"));
    ASSERT_FALSE(records.empty()) << name;
    // No record of these headers has a qualified name: each line of the
    // keyword file is the name field of a record.
    std::string expected, record;
    std::istringstream lines(records);
    while (std::getline(lines, record)) expected += record.substr(0, record.find('\t')) + "\r\n";
    TempDir work;
    testing_support::WriteFile(work.Join("src/" + name + ".h"),
                               ReadFile(DataPath("scan/" + name + ".h")));
    testing_support::RunResult result = testing_support::Run(
        testing_support::RukcBinary(), {work.Join("src"), work.Join("OUT.DAT")}, work.path());
    EXPECT_EQ(result.exit_status, 0) << name;
    EXPECT_EQ(ReadFile(work.Join("OUT.DAT")), expected) << name;
  }
}

}  // namespace
