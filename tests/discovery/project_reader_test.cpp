#include "discovery/project_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_system.h"
#include "test_support.h"
#include "text/word_list.h"

using testing_support::DataPath;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

const std::string kSourceExtensions = "c,cpp,h,hh";

// Runs a block in another working directory and goes back afterwards.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::string& dir) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~WorkingDirectory() { std::filesystem::current_path(saved_); }

 private:
  std::filesystem::path saved_;
};

platform::FileSystem& Host() { return platform::HostFileSystem(); }

// The readers over the host's files, the paths they give appended to `found`.
bool ReadProject(const std::string& dir, const std::string* extensions, WordList* found) {
  std::vector<SourcePath> sources;
  bool read = ReadProjectSources(Host(), dir, extensions, &sources);
  for (const SourcePath& source : sources) found->push_back(source.path);
  return read;
}

bool ReadCurrent(WordList* found) {
  std::vector<SourcePath> sources;
  bool read = ReadCurrentProject(Host(), &sources);
  for (const SourcePath& source : sources) found->push_back(source.path);
  return read;
}

WordList ProjectSources(const std::string& dir) {
  WordList found;
  EXPECT_TRUE(ReadProject(dir, &kSourceExtensions, &found)) << dir;
  return found;
}

}  // namespace

TEST(ReadProjectSources, Dsp) {
  const std::string dir = DataPath("projects/vc6/App");
  const std::string parent = DataPath("projects/vc6");
  // The quoted entry without its quotes; the .rc entry has another extension.
  EXPECT_EQ(ProjectSources(dir),
            (WordList{dir + "\\src\\Main.cpp", dir + "\\Include\\Alpha.h",
                      parent + "\\Common\\SHARED.H", "C:\\Lib\\Extern.h",
                      dir + "\\include\\With Blank.h", dir + "\\include\\beta.hh"}));
}

TEST(ReadProjectSources, VcprojWithNestedFilters) {
  const std::string dir = DataPath("projects/vs2008/Tool");
  const std::string parent = DataPath("projects/vs2008");
  EXPECT_EQ(ProjectSources(dir),
            (WordList{dir + "\\src\\Tool.cpp", dir + "\\Inc\\Tool.h",
                      parent + "\\common\\Shared.h", dir + "\\Local\\Bare.h", "D:\\lib\\c.h"}));
}

TEST(ReadProjectSources, Vcxproj) {
  const std::string dir = DataPath("projects/vs2019/Widget");
  const std::string parent = DataPath("projects/vs2019");
  // Not the None item, and nothing twice from the .filters file.
  EXPECT_EQ(ProjectSources(dir),
            (WordList{dir + "\\src\\Widget.cpp", dir + "\\src\\pch.cpp",
                      dir + "\\include\\Widget.h", dir + "\\include\\Detail\\Parts.h",
                      dir + "\\$(SolutionDir)shared\\Config.h", parent + "\\Common\\Common.h"}));
}

TEST(ReadProjectSources, ExtensionList) {
  const std::string dir = DataPath("projects/vc6/App");
  WordList found = {"kept"};
  const std::string only_headers = "H";
  EXPECT_TRUE(ReadProject(dir, &only_headers, &found));
  EXPECT_EQ(found, (WordList{"kept", dir + "\\Include\\Alpha.h", DataPath("projects/vc6") +
                                                                    "\\Common\\SHARED.H",
                             "C:\\Lib\\Extern.h", dir + "\\include\\With Blank.h"}));
  // No list: the file is read, nothing passes.
  found.clear();
  EXPECT_TRUE(ReadProject(dir, nullptr, &found));
  const std::string empty;
  EXPECT_TRUE(ReadProject(dir, &empty, &found));
  EXPECT_EQ(found, WordList{});
  // A list without any extension fails before looking.
  const std::string commas = ",,";
  EXPECT_FALSE(ReadProject(dir, &commas, &found));
}

TEST(ReadProjectSources, NoProjectFile) {
  TempDir dir;
  WriteFile(dir.Join("a.h"), "");
  WordList found;
  EXPECT_FALSE(ReadProject(dir.path(), &kSourceExtensions, &found));
  EXPECT_FALSE(ReadProject(dir.Join("missing"), &kSourceExtensions, &found));
  EXPECT_EQ(found, WordList{});
}

TEST(ReadProjectSources, LongLinesAreReadWhole) {
  TempDir dir;
  // Lines used to be read in pieces of 255 bytes: the entry of a longer
  // line was lost, and a tail that looked like an entry was taken.
  const std::string long_name = std::string(250, 'x') + ".h";
  const std::string deep = "sub\\" + std::string(200, 'd') + "\\" + std::string(200, 'e') + ".h";
  WriteFile(dir.Join("p.dsp"), "# Begin Source File\r\nSOURCE=.\\" + long_name + "\r\n" +
                                   std::string(255, '#') + "SOURCE=.\\tail.h\r\n" +
                                   "SOURCE=\".\\" + deep + "\"\r\n");
  EXPECT_EQ(ProjectSources(dir.path()),
            (WordList{dir.path() + "\\" + long_name, dir.path() + "\\" + deep}));
  WriteFile(dir.Join("p.dsp"), "");
  WriteFile(dir.Join("q.vcxproj"), std::string(300, ' ') + "<ClInclude Include=\"" + deep +
                                       "\" />" + std::string(300, ' ') + "\r\n");
  std::filesystem::remove(dir.Join("p.dsp"));
  EXPECT_EQ(ProjectSources(dir.path()), WordList{dir.path() + "\\" + deep});
}

TEST(ReadProjectSources, EntriesAsVisualStudioWritesThem) {
  TempDir dir;
  // A path with a blank in quotes; XML character references decoded.
  WriteFile(dir.Join("p.dsp"),
            "# Begin Source File\r\nSOURCE=\".\\My Folder\\a.h\"\r\nSOURCE=\".\\b.h\r\n");
  EXPECT_EQ(ProjectSources(dir.path()),
            (WordList{dir.path() + "\\My Folder\\a.h", dir.path() + "\\\".\\b.h"}));
  std::filesystem::remove(dir.Join("p.dsp"));
  WriteFile(dir.Join("p.vcproj"), "<File\r\nRelativePath=\".\\Tom &amp; Jerry.h\"\r\n");
  EXPECT_EQ(ProjectSources(dir.path()), WordList{dir.path() + "\\Tom & Jerry.h"});
  std::filesystem::remove(dir.Join("p.vcproj"));
  WriteFile(dir.Join("p.vcxproj"), "<ClInclude Include=\"a&amp;b.h\" />\r\n"
                                   "<ClInclude Include=\"&#x41;&#66;.h\" />\r\n");
  EXPECT_EQ(ProjectSources(dir.path()),
            (WordList{dir.path() + "\\a&b.h", dir.path() + "\\AB.h"}));
}

TEST(FindProjectFile, FormatsAndOrder) {
  TempDir dir;
  std::string out = "old";
  EXPECT_FALSE(FindProjectFile(Host(), dir.path(), ProjectFormat::Dsp, &out));
  EXPECT_EQ(out, "");
  for (const char* name : {"y.vcproj", "x.dsp", "z.vcxproj", "b.DSP", "Z.vcxproj.filters"}) {
    WriteFile(dir.Join(name), "");
  }
  EXPECT_TRUE(FindProjectFile(Host(), dir.path(), ProjectFormat::Dsp, &out));
  EXPECT_EQ(out, dir.path() + "\\b.DSP");  // the first in enumeration order
  EXPECT_TRUE(FindProjectFile(Host(), dir.path(), ProjectFormat::Vcproj, &out));
  EXPECT_EQ(out, dir.path() + "\\y.vcproj");
  EXPECT_TRUE(FindProjectFile(Host(), dir.path(), ProjectFormat::Vcxproj, &out));
  EXPECT_EQ(out, dir.path() + "\\z.vcxproj");
  std::string err;
  EXPECT_FALSE(FindProjectFile(Host(), dir.Join("missing"), ProjectFormat::Dsp, &out, &err));
  EXPECT_EQ(out, "");
  EXPECT_NE(err, "");
}

TEST(ReadProjectSources, OlderFormatWins) {
  TempDir dir;
  const std::string vcproj = "<File\r\nRelativePath=\".\\from_vcproj.h\"\r\n";
  const std::string vcxproj = "<ClInclude Include=\"from_vcxproj.h\" />\r\n";
  WriteFile(dir.Join("a.vcxproj"), vcxproj);
  EXPECT_EQ(ProjectSources(dir.path()), WordList{dir.path() + "\\from_vcxproj.h"});
  WriteFile(dir.Join("b.vcproj"), vcproj);
  EXPECT_EQ(ProjectSources(dir.path()), WordList{dir.path() + "\\from_vcproj.h"});
  WriteFile(dir.Join("c.dsp"), "# Begin Source File\r\nSOURCE=.\\from_dsp.h\r\n");
  EXPECT_EQ(ProjectSources(dir.path()), WordList{dir.path() + "\\from_dsp.h"});
}

TEST(FindCurrentProjectFile, SecondMatchOfTwoOrMore) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  std::string out = "old";
  EXPECT_FALSE(FindCurrentProjectFile(Host(), "vcproj", &out));
  EXPECT_EQ(out, "");
  WriteFile(dir.Join("b.vcproj"), "");
  EXPECT_TRUE(FindCurrentProjectFile(Host(), "vcproj", &out));
  EXPECT_EQ(out, "b.vcproj");
  WriteFile(dir.Join("a.vcproj"), "");
  EXPECT_TRUE(FindCurrentProjectFile(Host(), "vcproj", &out));
  EXPECT_EQ(out, "b.vcproj");
  WriteFile(dir.Join("0.vcproj"), "");
  EXPECT_TRUE(FindCurrentProjectFile(Host(), "vcproj", &out));
  EXPECT_EQ(out, "a.vcproj");
}

TEST(ReadCurrentProject, EntriesAsWritten) {
  WordList found = {"kept"};
  {
    WorkingDirectory here(DataPath("projects/vc6/App"));
    EXPECT_TRUE(ReadCurrent(&found));
  }
  EXPECT_EQ(found, (WordList{"kept", ".\\src\\Main.cpp", ".\\Include\\Alpha.h",
                             "..\\Common\\SHARED.H", "C:\\Lib\\Extern.h",
                             ".\\include\\With Blank.h", ".\\include\\beta.hh", ".\\App.rc"}));
  found.clear();
  {
    WorkingDirectory here(DataPath("projects/vs2019/Widget"));
    EXPECT_TRUE(ReadCurrent(&found));
  }
  EXPECT_EQ(found, (WordList{"src\\Widget.cpp", "src\\pch.cpp", "include\\Widget.h",
                             "include\\Detail\\Parts.h", "$(SolutionDir)shared\\Config.h",
                             "..\\Common\\Common.h"}));
}

TEST(ReadCurrentProject, ReadsTheSecondOfTwoProjects) {
  TempDir dir;
  WorkingDirectory here(dir.path());
  WriteFile(dir.Join("a.vcproj"), "<File\r\nRelativePath=\"first.h\"\r\n");
  WriteFile(dir.Join("b.vcproj"), "<File\r\nRelativePath=\"second.h\"\r\n");
  WordList found;
  EXPECT_TRUE(ReadCurrent(&found));
  EXPECT_EQ(found, WordList{"second.h"});
  TempDir empty;
  WorkingDirectory there(empty.path());
  EXPECT_FALSE(ReadCurrent(&found));
}

TEST(ReadProjectFile, EntriesRelativeToTheProjectsFolder) {
  TempDir dir;
  WriteFile(dir.Join("p/App.VCXPROJ"), "<ClInclude Include=\"inc\\a.h\" />\r\n"
                                       "<ClCompile Include=\"..\\src\\a.cpp\" />\r\n");
  ProjectFormat format;
  ASSERT_TRUE(ProjectFormatOfName(dir.Join("p/App.VCXPROJ"), &format));
  EXPECT_EQ(format, ProjectFormat::Vcxproj);
  std::vector<SourcePath> sources;
  ASSERT_TRUE(ReadProjectFile(Host(), dir.Join("p/App.VCXPROJ"), format, &kSourceExtensions,
                              &sources));
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0].path, dir.Join("p") + "\\inc\\a.h");
  EXPECT_EQ(sources[1].path, dir.path() + "\\src\\a.cpp");
  // Only the kinds asked for are held.
  sources.clear();
  ASSERT_TRUE(ReadProjectFile(Host(), dir.Join("p/App.VCXPROJ"), format, &kSourceExtensions,
                              &sources, nullptr, [](FileKind kind) { return kind == FileKind::Header; }));
  ASSERT_EQ(sources.size(), 1u);
  ProjectError error;
  EXPECT_FALSE(ReadProjectFile(Host(), dir.Join("p/gone.dsp"), ProjectFormat::Dsp,
                               &kSourceExtensions, &sources, &error));
  EXPECT_EQ(error.path, dir.Join("p/gone.dsp"));
  EXPECT_FALSE(ProjectFormatOfName("x.vcxproj.filters", &format));
  EXPECT_FALSE(ProjectFormatOfName("x.sln", &format));
}

TEST(ReadProjectSources, TellsTheOtherProjectFilesOfTheFolder) {
  TempDir dir;
  for (const char* name : {"emule.vcproj", "emule80.vcproj", "emule100.vcxproj"}) {
    WriteFile(dir.Join(name), "");
  }
  std::vector<SourcePath> sources;
  ProjectFound found;
  ASSERT_TRUE(ReadProjectSources(Host(), dir.path(), &kSourceExtensions, &sources, nullptr, &found));
  EXPECT_EQ(found.path, dir.path() + "\\emule.vcproj");
  EXPECT_EQ(found.others, (std::vector<std::string>{"emule80.vcproj", "emule100.vcxproj"}));
}
