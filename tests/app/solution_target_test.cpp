// A project file or a solution named as the target, in the safety table
// (safety_table.h), on the fixtures of tests/data/solutions: a solution of
// three projects in three formats that share headers, with a solution
// folder, a C# project and a missing project; one in code page 932 that
// lists a project in a folder with a code page 932 name; a VC6 workspace
// of two projects in both path forms; a vcxproj named in a folder that
// also holds the vcproj it was upgraded from. A solution's keyword file
// holds, in order, the names the runs of its projects one after another
// give, each once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "filled_message.h"
#include "safety_table.h"
#include "test_support.h"
#include "text/messages.h"

namespace {

namespace fs = std::filesystem;
using namespace safety_table;
using testing_support::NewFileEntry;

// 新規 in code page 932: the folder Japanese.sln lists.
const char kNewFolder[] = "\x90V\x8bK";

void CopyFixture(const std::string& dir, const std::string& name) {
  fs::copy(testing_support::DataPath("solutions/" + name), dir + "/" + name,
           fs::copy_options::recursive);
}

// The keyword file that runs on each of `projects` (paths from `dir`), one
// after another, give together: their names in order, each once.
std::string ProjectByProject(const std::string& dir, const std::vector<std::string>& projects) {
  testing_support::TempDir elsewhere;
  std::vector<std::string> seen;
  std::string keywords;
  for (const std::string& project : projects) {
    std::string out = elsewhere.Join("one.dat");
    testing_support::RunResult run =
        testing_support::Run(testing_support::RukcBinary(), {project, out}, dir, kHangSeconds);
    EXPECT_EQ(run.exit_status, 0) << project;
    std::string names = testing_support::ReadFile(out);
    EXPECT_NE(names, "") << project;
    for (std::size_t start = 0, end; (end = names.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
      std::string name = names.substr(start, end - start);
      if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
      seen.push_back(name);
      keywords += name + "\r\n";
    }
  }
  return keywords;
}

std::string Line(const char* message, const std::string& path) {
  return FillMessage(message, path) + "\n";
}

// Gives the row the keyword file the projects' own runs give, checked
// before the run (the runs write outside the row's directory).
void ExpectProjectByProject(Row* row, const std::string& dir, const std::string& keyword_file,
                            const std::vector<std::string>& projects) {
  row->changes[keyword_file] = NewFileEntry(ProjectByProject(dir, projects));
}

std::vector<Case> Cases() {
  return {
      {"SolutionOfThreeFormats",
       [](const std::string& dir) {
         CopyFixture(dir, "whole");
         Row row{{"whole/All.sln", "out.dat"}};
         // In the order listed; the folder and the C# project passed over
         // unsaid, the missing one said; each header read once.
         ExpectProjectByProject(&row, dir, "out.dat",
                                {"whole/Legacy/Legacy.dsp", "whole/Old/Old.vcproj",
                                 "whole/New/New.vcxproj"});
         row.err = Line(kProjectFileRead, "whole\\Legacy\\Legacy.dsp") +
                   Line(kProjectFileRead, "whole\\Old/Old.vcproj") +
                   Said(kProjectFileNotRead, "whole\\Gone\\Gone.vcxproj", kPathNotFound) +
                   Line(kProjectFileRead, "whole\\New\\New.vcxproj") +
                   SummaryLine(4, 0, 8, "out.dat");
         return row;
       }},
      {"SolutionInCodePage932",
       [](const std::string& dir) {
         CopyFixture(dir, "whole");
         Row row{{"whole/Japanese.sln", "out.dat"}};
         row.skip = kPosixOnly;  // a code page 932 name through the test's own files
         if (!row.skip.empty()) return row;
         std::string folder = dir + "/whole/" + kNewFolder;
         Write(folder, "Jp.vcxproj", "<ClInclude Include=\"jp.h\" />\r\n");
         Write(folder, "jp.h", "#define JAPANESE_NAME 1\n");
         ExpectProjectByProject(&row, dir, "out.dat",
                                {"whole/" + std::string(kNewFolder) + "/Jp.vcxproj",
                                 "whole/New/New.vcxproj"});
         row.err = Line(kProjectFileRead, "whole\\" + std::string(kNewFolder) + "\\Jp.vcxproj") +
                   Line(kProjectFileRead, "whole\\New\\New.vcxproj") +
                   SummaryLine(4, 0, 7, "out.dat");
         return row;
       }},
      {"WorkspaceOfTwoDspProjects",
       [](const std::string& dir) {
         CopyFixture(dir, "dsw");
         Write(dir, "base.dat", kBase);
         Row row{{"dsw/Work.dsw", "out.dat", "base.dat", "-p"}};
         // The base file is appended once, after all the projects' names.
         row.changes["out.dat"] = NewFileEntry(
             ProjectByProject(dir, {"dsw/App/App.dsp", "dsw/Lib/Lib.dsp"}) + kBaseKeywords);
         row.err = Line(kProjectFileRead, "dsw\\App\\App.dsp") +
                   Line(kProjectFileRead, "dsw\\Lib/Lib.dsp") + SummaryLine(3, 0, 5, "out.dat");
         return row;
       }},
      {"NamedVcxprojBesideAnOlderVcproj",
       [](const std::string& dir) {
         // Named, with or without -p and in any letter case, the vcxproj is
         // read; the folder with -p reads the vcproj and names the other.
         CopyFixture(dir, "named");
         Row row{{"named/Widget.VcxProj", "out.dat"}, {{"out.dat", NewFileEntry("WIDGET_NEW\r\n")}}};
         row.err = Line(kProjectFileRead, "named/Widget.VcxProj") + SummaryLine(1, 0, 1, "out.dat");
         row.check = [dir] {
           testing_support::TempDir elsewhere;
           std::string out = elsewhere.Join("out.dat");
           testing_support::RunResult run = testing_support::Run(
               testing_support::RukcBinary(), {"named/Widget.vcxproj", out, "-p"}, dir, kHangSeconds);
           EXPECT_EQ(run.err, testing_support::PlatformStdout(
                                  Line(kProjectFileRead, "named/Widget.vcxproj") +
                                  SummaryLine(1, 0, 1, out)));
           EXPECT_EQ(testing_support::ReadFile(out), "WIDGET_NEW\r\n");
           run = testing_support::Run(testing_support::RukcBinary(), {"named", out, "-p"}, dir,
                                      kHangSeconds);
           EXPECT_EQ(run.err, testing_support::PlatformStdout(
                                  FillMessage(kProjectFileReadOfSeveral, "named\\Widget.vcproj",
                                              "Widget.vcxproj") +
                                  "\n" + SummaryLine(1, 0, 1, out)));
           EXPECT_EQ(testing_support::ReadFile(out), "WIDGET_OLD\r\n");
         };
         return row;
       }},

      // What fails keeps the old keyword file, said.
      {"SolutionWhoseProjectsAreAllMissing",
       [](const std::string& dir) {
         Write(dir, "out.dat", kOld);
         Write(dir, "s/All.sln",
               "Project(\"{X}\") = \"A\", \"a\\A.vcxproj\", \"{1}\"\r\nEndProject\r\n");
         return Row{{"s/All.sln", "out.dat"}, {},
                    Said(kProjectFileNotRead, "s\\a\\A.vcxproj", kPathNotFound) +
                        Line(kNoProjectOfSolutionRead, "s/All.sln")};
       }},
      {"SolutionOfNoCppProject",
       [](const std::string& dir) {
         Write(dir, "out.dat", kOld);
         Write(dir, "s/All.sln",
               "Project(\"{F}\") = \"T\", \"T\\T.csproj\", \"{1}\"\r\nEndProject\r\n");
         return Row{{"s/All.sln", "out.dat"}, {}, Line(kNoProjectOfSolutionRead, "s/All.sln")};
       }},
      {"SolutionWhoseProjectsListNoHeader",
       [](const std::string& dir) {
         Write(dir, "out.dat", kOld);
         Write(dir, "s/All.sln",
               "Project(\"{X}\") = \"A\", \"A.vcxproj\", \"{1}\"\r\nEndProject\r\n");
         Write(dir, "s/A.vcxproj", "<ClCompile Include=\"a.cpp\" />\r\n");
         return Row{{"s/All.sln", "out.dat"}, {},
                    Line(kProjectFileRead, "s\\A.vcxproj") + Line(kNoHeaderFound, "s/All.sln")};
       }},
      {"MissingSolution",
       [](const std::string& dir) {
         Write(dir, "out.dat", kOld);
         return Row{{"gone.sln", "out.dat"}, {}, Said(kSolutionFileNotRead, "gone.sln", kNotFound)};
       }},
      {"MissingNamedProject",
       [](const std::string& dir) {
         Write(dir, "out.dat", kOld);
         return Row{{"gone.dsp", "out.dat", "-p"}, {}, Said(kProjectFileNotRead, "gone.dsp", kNotFound)};
       }},
      {"SolutionIsTheKeywordFile",
       [](const std::string& dir) {
         Write(dir, "s/All.sln", "Project(\"{X}\") = \"A\", \"A.vcxproj\", \"{1}\"\r\n");
         return Row{{"s/All.sln", "s/All.sln"}, {},
                    FillMessage(kKeywordFileIsAnInput, "s/All.sln", "s/All.sln") + "\n"};
       }},
      {"FolderNamedLikeAProjectFile",
       [](const std::string& dir) {
         // A folder is a folder, whatever its name.
         Write(dir, "src.vcxproj/a.h", "#define IN_A_FOLDER 1\n");
         return Row{{"src.vcxproj", "out.dat"}, {{"out.dat", NewFileEntry("IN_A_FOLDER\r\n")}},
                    SummaryLine(1, 0, 1, "out.dat")};
       }},
  };
}

class SolutionTarget : public ::testing::TestWithParam<Case> {};

TEST_P(SolutionTarget, ReadAsNamed) { safety_table::RunRow(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rows, SolutionTarget, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
