/*
 * Checks how project paths are taken from solution and workspace files, from single lines up to a
 * whole file on disk. Two table-driven tests hand one line at a time to SolutionProjectValue,
 * where a null expected value marks a line that must yield no project. The last test writes files
 * into a temporary folder and reads them through the host file system, so the line rules, the byte
 * order mark and the joining of paths are tried together.
 */
#include "discovery/solution_reader.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "test_support.h"

using testing_support::TempDir;
using testing_support::WriteFile;

// The extension of the second quoted field decides, in any case, and not the type in braces: "{X}"
// passes with six.dsp. The path must come back with its separators as written, and a leading space
// is enough to refuse a line.
TEST(SolutionProjectValue, SlnLines) {
  const struct {
    const char* line;
    const char* value;  // null: no project
  } cases[] = {
      {"Project(\"{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}\") = \"App\", \"App\\App.vcxproj\", "
       "\"{11111111-2222-3333-4444-555555555555}\"\n",
       "App\\App.vcxproj"},
      {"Project(\"{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}\") = \"Old\", \"..\\old/Old.VCPROJ\", "
       "\"{G}\"\n",
       "..\\old/Old.VCPROJ"},
      {"Project(\"{X}\") = \"Six\", \"six\\six.dsp\", \"{G}\"", "six\\six.dsp"},
      // A solution folder: its path is its own name.
      {"Project(\"{2150E333-8FDC-42A3-9474-1A3956D46DE8}\") = \"Libraries\", \"Libraries\", "
       "\"{G}\"\n",
       nullptr},
      // C#, a web site, a filters file.
      {"Project(\"{FAE04EC0-301F-11D3-BF4B-00C04F79EFBC}\") = \"Tool\", \"Tool\\Tool.csproj\", "
       "\"{G}\"\n",
       nullptr},
      {"Project(\"{E24C65DC-7377-472B-9ABA-BC803B73C61A}\") = \"Site\", \"http://localhost/site\", "
       "\"{G}\"\n",
       nullptr},
      {"Project(\"{X}\") = \"F\", \"a.vcxproj.filters\", \"{G}\"\n", nullptr},
      // Not a project line.
      {"\tProjectSection(ProjectDependencies) = postProject\n", nullptr},
      {"Global\n", nullptr},
      {"EndProject\n", nullptr},
      {" Project(\"{X}\") = \"A\", \"a.vcxproj\", \"{G}\"\n", nullptr},
      {"Project(\"{X}\") = \"A\"\n", nullptr},
  };
  for (const auto& c : cases) {
    // Starts out filled so that a match has to replace the text; adding to it would give
    // "oldApp\App.vcxproj" and fail.
    std::string value = "old";
    bool found = SolutionProjectValue(SolutionFormat::Sln, c.line, &value);
    EXPECT_EQ(found, c.value != nullptr) << c.line;
    if (found) {
      EXPECT_EQ(value, c.value) << c.line;
    }
  }
}

// The opening quote of the path must directly follow the equals sign, so the entry with a space
// there is refused. An absolute path passes unchanged.
TEST(SolutionProjectValue, DswLines) {
  const struct {
    const char* line;
    const char* value;
  } cases[] = {
      {"Project: \"App\"=\".\\App\\App.dsp\" - Package Owner=<4>\n", ".\\App\\App.dsp"},
      {"Project: \"Lib\"=\"lib/Lib.dsp\" - Package Owner=<4>\n", "lib/Lib.dsp"},
      {"Project: \"Abs\"=\"C:\\work\\Abs.DSP\" - Package Owner=<4>\n", "C:\\work\\Abs.DSP"},
      {"Project: \"Web\"=\".\\web.txt\" - Package Owner=<4>\n", nullptr},
      {"Project: \"App\"= \".\\App.dsp\" - Package Owner=<4>\n", nullptr},
      {"Package=<5>\n", nullptr},
      {"Project_Dep_Name Lib\n", nullptr},
  };
  for (const auto& c : cases) {
    std::string value;
    bool found = SolutionProjectValue(SolutionFormat::Dsw, c.line, &value);
    EXPECT_EQ(found, c.value != nullptr) << c.line;
    if (found) {
      EXPECT_EQ(value, c.value) << c.line;
    }
  }
}

TEST(SolutionFormatOfName, ByTheExtensionIgnoringCase) {
  // Left unset, so it is read only after a call that returned true.
  SolutionFormat format;
  EXPECT_TRUE(SolutionFormatOfName("a\\All.SLN", &format));
  EXPECT_EQ(format, SolutionFormat::Sln);
  EXPECT_TRUE(SolutionFormatOfName("ws.Dsw", &format));
  EXPECT_EQ(format, SolutionFormat::Dsw);
  EXPECT_FALSE(SolutionFormatOfName("a.sln.bak", &format));
  EXPECT_FALSE(SolutionFormatOfName("sln", &format));
}

TEST(ReadSolutionProjects, InOrderRelativeToTheSolution) {
  TempDir dir;
  // A byte order mark before the first line, CR LF lines, a path with
  // either separator.
  WriteFile(dir.Join("s/All.sln"),
            "\xEF\xBB\xBFProject(\"{X}\") = \"B\", \"b\\B.vcxproj\", \"{1}\"\r\nEndProject\r\n"
            "Project(\"{Y}\") = \"Folder\", \"Folder\", \"{2}\"\r\nEndProject\r\n"
            "Project(\"{X}\") = \"A\", \"..\\a/A.vcproj\", \"{3}\"\r\nEndProject\r\n"
            "Global\r\nEndGlobal\r\n");
  // An entry already in the list must survive, which shows that the reader appends.
  std::vector<std::string> projects = {"kept"};
  ProjectError error;
  ASSERT_TRUE(ReadSolutionProjects(platform::HostFileSystem(), dir.Join("s/All.sln"),
                                   SolutionFormat::Sln, &projects, &error));
  // The solution's folder goes in front of each path. In the second one ".." cancels the "s"
  // folder, while its forward slash stays. The solution folder adds no entry.
  EXPECT_EQ(projects, (std::vector<std::string>{"kept", dir.Join("s") + "\\b\\B.vcxproj",
                                                dir.path() + "\\a/A.vcproj"}));
  // A byte order mark counts only at the start of the file.
  WriteFile(dir.Join("s/All.sln"), "\r\n\xEF\xBB\xBFProject(\"{X}\") = \"B\", \"B.vcxproj\", \"{1}\"\r\n");
  // Needed because the reader appends. A solution that yields no project still counts as a
  // success.
  projects.clear();
  EXPECT_TRUE(ReadSolutionProjects(platform::HostFileSystem(), dir.Join("s/All.sln"),
                                   SolutionFormat::Sln, &projects, &error));
  EXPECT_EQ(projects, std::vector<std::string>{});

  EXPECT_FALSE(ReadSolutionProjects(platform::HostFileSystem(), dir.Join("gone.sln"),
                                    SolutionFormat::Sln, &projects, &error));
  EXPECT_EQ(error.path, dir.Join("gone.sln"));
  // Only a non-empty reason is asked for, not its wording.
  EXPECT_NE(error.reason, "");
}
