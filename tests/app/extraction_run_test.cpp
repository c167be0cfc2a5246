// app/extraction_run.h: a run gives the same keyword file and the same
// standard output whatever the number of threads it reads sources on.
#include "app/extraction_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>

#include "app/output_target.h"
#include "captured_streams.h"
#include "test_support.h"

using testing_support::DataPath;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

struct RunOutput {
  bool result = false;
  std::string keywords;
  std::string out;
};

// Runs `extract` on a target at `keyword_file`, on the host's files with
// the standard streams held.
template <typename Extract>
RunOutput CaptureRun(const std::string& keyword_file, Extract extract) {
  RunOutput output;
  testing_support::CapturedStreams files;
  OutputTarget target(files, keyword_file, 0);
  output.result = extract(files, &target);
  output.out = files.out();
  if (output.result) target.Commit();
  output.keywords = ReadFile(keyword_file);
  return output;
}

RunOutput RunWithJobs(const std::string& dir, bool project_mode, unsigned jobs,
                      const std::string& keyword_file) {
  return CaptureRun(keyword_file, [&](platform::FileSystem& files, OutputTarget* target) {
    return ExtractFromDirectory(files, target, &dir, project_mode, jobs);
  });
}

// Forty folders of headers that differ in size and in what they give: the
// scan fixtures, a header whose long line makes the word splitter complain,
// one that fails the conditional block check, an empty one, and a C source
// with an overlong line; and a project file that lists them all.
void WriteTree(const TempDir& dir) {
  const char* fixtures[] = {"mfc_dialog.h", "mfc_view.h", "win32_api.h", "worked_example.h",
                            "utf8_bom.h"};
  std::string long_line = "int v0";
  for (int i = 1; long_line.size() < 300; ++i) long_line += ", v" + std::to_string(i);
  long_line += ";\n";
  std::string project = "# Microsoft Developer Studio Project File\r\n# Begin Source File\r\n";
  for (int f = 0; f < 40; ++f) {
    std::string folder = "part" + std::to_string(f) + "/";
    std::string own = "#define PART_" + std::to_string(f) + " 1\n";
    std::string fixture = fixtures[f % 5];
    WriteFile(dir.Join(folder + fixture), ReadFile(DataPath("scan/" + fixture)) + own);
    WriteFile(dir.Join(folder + "long.h"), own + long_line);
    WriteFile(dir.Join(folder + "open.h"), own + "#if X\nstruct Lost {\n#endif\nint lost;\n");
    WriteFile(dir.Join(folder + "empty.h"), "");
    // A line over the reader's limit: the check of a C source complains.
    WriteFile(dir.Join(folder + "main.cpp"),
              "#define NOT_A_HEADER 1\nint x = 0;" + std::string(1100, ' ') + "\n");
    for (const char* name : {fixture.c_str(), "long.h", "open.h", "empty.h", "main.cpp"}) {
      project += "SOURCE=.\\part" + std::to_string(f) + "\\" + name + "\r\n";
    }
  }
  WriteFile(dir.Join("tree.dsp"), project);
}

}  // namespace

TEST(ExtractFromDirectory, AnyNumberOfThreadsGivesTheOneThreadOutput) {
  TempDir work;
  WriteTree(work);
  for (bool project_mode : {false, true}) {
    RunOutput one = RunWithJobs(work.path(), project_mode, 1, work.Join("one.dat"));
    ASSERT_TRUE(one.result);
    EXPECT_NE(one.keywords.find("PART_39\r\n"), std::string::npos);
    EXPECT_EQ(one.keywords.find("lost"), std::string::npos);
    EXPECT_NE(one.out.find("GetWordX length over="), std::string::npos);
    for (unsigned jobs : {2u, 6u, 16u}) {
      RunOutput many = RunWithJobs(work.path(), project_mode, jobs, work.Join("many.dat"));
      EXPECT_TRUE(many.result);
      EXPECT_EQ(many.keywords, one.keywords) << jobs << " jobs, project mode " << project_mode;
      EXPECT_EQ(many.out, one.out) << jobs << " jobs, project mode " << project_mode;
    }
  }
}

TEST(ExtractFromCurrentProject, AnyNumberOfThreadsGivesTheOneThreadOutput) {
  TempDir work;
  WriteTree(work);
  std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(work.path());
  RunOutput runs[2];
  for (unsigned jobs : {1u, 6u}) {
    runs[jobs == 1 ? 0 : 1] =
        CaptureRun(work.Join("current.dat"), [&](platform::FileSystem& files, OutputTarget* target) {
          return ExtractFromCurrentProject(files, target, jobs);
        });
  }
  std::filesystem::current_path(saved);
  EXPECT_TRUE(runs[0].result);
  EXPECT_NE(runs[0].keywords.find("PART_39\r\n"), std::string::npos);
  EXPECT_NE(runs[0].out.find("FgetsC inBuf Overrun"), std::string::npos);  // from the C sources
  EXPECT_TRUE(runs[1].result);
  EXPECT_EQ(runs[1].keywords, runs[0].keywords);
  EXPECT_EQ(runs[1].out, runs[0].out);
}

// A long header first and, behind it, more keywords and messages than may
// wait in memory: the rest waits in the scratch file, and the output is
// still that of one thread.
TEST(ExtractFromDirectory, OutputBehindALongHeaderComesOutInOrder) {
  TempDir work;
  std::string big;
  for (int i = 0; big.size() < (3 << 20); ++i) {
    big += "int LongHeaderFunction" + std::to_string(i) + "(int a, const char* b);\n";
  }
  WriteFile(work.Join("a/big.h"), big);
  std::string long_line = "int w0";
  for (int i = 1; long_line.size() < 300; ++i) long_line += ", w" + std::to_string(i);
  for (int f = 0; f < 150; ++f) {
    std::string text = long_line + ";\n";  // a message from the word splitter
    // One of them with more keywords than come back from the scratch file
    // in one piece: a name may be cut where a piece ends.
    int names = f == 75 ? 10000 : 1000;
    for (int k = 0; k < names; ++k) {
      text += "#define BEHIND_" + std::to_string(f) + "_NAME_" + std::to_string(k) + " 1\n";
    }
    WriteFile(work.Join("b/h" + std::to_string(1000 + f) + ".h"), text);
  }
  RunOutput one = RunWithJobs(work.path(), false, 1, work.Join("one.dat"));
  ASSERT_TRUE(one.result);
  EXPECT_GT(one.keywords.size(), 4u << 20);  // 3 MB of them behind the long header
  EXPECT_NE(one.keywords.find("BEHIND_149_NAME_999\r\n"), std::string::npos);
  RunOutput many = RunWithJobs(work.path(), false, 6, work.Join("many.dat"));
  EXPECT_TRUE(many.result);
  EXPECT_TRUE(many.keywords == one.keywords);
  EXPECT_TRUE(many.out == one.out);
}

// A small header first and twelve one-line headers of 3 MB: the heavy
// ones start first, each scan holding its messages for the check's
// verdict. They used to fill the run's memory limit and leave every thread
// waiting for a turn nobody worked on; on twelve threads, whatever the
// machine, the run ends with the one-thread output.
TEST(ExtractFromDirectory, OneLineHeadersBehindASmallOneEndOnTwelveThreads) {
  TempDir work;
  WriteFile(work.Join("src/a.h"), "#define SMALL 1\n");
  std::string line = "int v0";
  for (int i = 1; line.size() < 3000000; ++i) line += ", v" + std::to_string(i);
  for (int i = 0; i < 12; ++i) WriteFile(work.Join("src/b" + std::to_string(10 + i) + ".h"), line);
  RunOutput one = RunWithJobs(work.Join("src"), false, 1, work.Join("one.dat"));
  ASSERT_TRUE(one.result);
  EXPECT_EQ(one.keywords.substr(0, 7), "SMALL\r\n");
  auto run = std::async(std::launch::async, [&] {
    return RunWithJobs(work.Join("src"), false, 12, work.Join("many.dat"));
  });
  if (run.wait_for(std::chrono::seconds(120)) != std::future_status::ready) {
    ADD_FAILURE() << "the run stands still";
    std::fflush(stdout);
    std::_Exit(1);  // its threads wait for good
  }
  RunOutput many = run.get();
  EXPECT_TRUE(many.result);
  EXPECT_TRUE(many.keywords == one.keywords);
  EXPECT_TRUE(many.out == one.out);
}
