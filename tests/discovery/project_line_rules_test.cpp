#include "discovery/project_line_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/word_list.h"

namespace {

// The entry values that the rules of `format` give for `lines`, in order.
WordList Values(ProjectFormat format, const std::vector<std::string>& lines) {
  ProjectLineRules rules(format);
  WordList values;
  std::string value;
  for (const std::string& line : lines) {
    if (rules.TakeLine(line, &value)) values.push_back(value);
  }
  return values;
}

struct Case {
  const char* what;
  std::vector<std::string> lines;
  WordList expected;
};

}  // namespace

TEST(ProjectLineRules, Dsp) {
  const Case cases[] = {
      {"entries start after the first source block line",
       {"SOURCE=.\\early.h\n", "# Begin Source File\n", "\n", "SOURCE=.\\a.h\n"},
       {".\\a.h"}},
      {"and are taken outside later blocks too",
       {"# Begin Source File\n", "# End Source File\n", "SOURCE=..\\b.h\n", "# End Group\n",
        "SOURCE=c.h\n"},
       {"..\\b.h", "c.h"}},
      {"the block line must stand alone",
       {" # Begin Source File\n", "# Begin Source File \n", "# Begin Source Files\n",
        "SOURCE=a.h\n"},
       {}},
      {"a block line without its line end does not count",
       {"# Begin Source File", "SOURCE=a.h\n"},
       {}},
      {"the key is exactly SOURCE before the first equals sign",
       {"# Begin Source File\n", "SOURCE = a.h\n", "source=b.h\n", " SOURCE=c.h\n",
        "SOURCES=d.h\n", "SOURCE=e=f.h\n", "DEP_CPP_A=g.h\n"},
       {"e=f.h"}},
      {"a quoted entry, as a path with a blank is written, without its quotes",
       {"# Begin Source File\n", "SOURCE=\".\\My Folder\\a.h\"\n", "SOURCE=\"\"\n",
        "SOURCE=\"a.h\n", "SOURCE=b.h\"\n", "SOURCE=\"\n", "SOURCE=\"c\" d.h\"\n"},
       {".\\My Folder\\a.h", "", "\"a.h", "b.h\"", "\"", "c\" d.h"}},
      {"an empty value is an entry",
       {"# Begin Source File\n", "SOURCE=\n"},
       {""}},
      {"a last line without its line end gives nothing",
       {"# Begin Source File\n", "SOURCE=a.h\n", "SOURCE=b.h"},
       {"a.h"}},
      {"a line is seen up to a NUL byte",
       {"# Begin Source File\n", std::string("SOURCE=a.h\0x\n", 13)},
       {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Values(ProjectFormat::Dsp, c.lines), c.expected) << c.what;
  }
}

TEST(ProjectLineRules, Vcproj) {
  const Case cases[] = {
      {"the first quoted value after a bare <File line",
       {"\t\t<File\n", "\t\t\tRelativePath=\".\\src\\a.cpp\"\n", "\t\t\t>\n", "\t\t</File>\n"},
       {".\\src\\a.cpp"}},
      {"one value per element: a later quote is not an entry",
       {"<File\n", "RelativePath=\"a.h\"\n", "\t\t\t>\n", "<FileConfiguration\n",
        "Name=\"Debug|Win32\"\n", "</FileConfiguration>\n", "</File>\n"},
       {"a.h"}},
      {"<File with attributes on its line, <Files and <FileConfiguration do not open",
       {"<File RelativePath=\"a.h\">\n", "RelativePath=\"b.h\"\n", "<Files>\n", "\"c.h\"\n",
        "<FileConfiguration\n", "Name=\"d.h\"\n", "<File", "\"e.h\"\n"},
       {}},
      {"inside, lines without quotes keep the element open",
       {"<File\n", "\t>\n", "no tag here\n", "<Tool\n", "RelativePath=\"late.h\"\n"},
       {"late.h"}},
      {"</File> closes an element that had no quoted value",
       {"<File\n", "</File>\n", "Name=\"x.h\"\n", "<File\n", "</File> \n", "Name=\"y.h\"\n"},
       {"y.h"}},
      {"a single quote character gives no value but closes the element",
       {"<File\n", "RelativePath=\"a.h\n", "Name=\"b.h\"\n"},
       {}},
      {"character references are decoded",
       {"<File\n", "RelativePath=\".\\Tom &amp; Jerry&apos;s &lt;1&gt;.h\"\n"},
       {".\\Tom & Jerry's <1>.h"}},
      {"the text between the first two quotes, whatever follows",
       {"<File\n", "X=\"\" Y=\"b.h\"\n", "<File\n", "RelativePath=\"c.h\" Other=\"d\"\n"},
       {"", "c.h"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Values(ProjectFormat::Vcproj, c.lines), c.expected) << c.what;
  }
}

TEST(ProjectLineRules, Vcxproj) {
  const Case cases[] = {
      {"self-closing items and items with child elements",
       {"    <ClCompile Include=\"src\\a.cpp\" />\n", "    <ClInclude Include=\"inc\\a.h\">\n",
        "      <SubType>Code</SubType>\n", "    </ClInclude>\n"},
       {"src\\a.cpp", "inc\\a.h"}},
      {"other items and other attributes do not count",
       {"<None Include=\"notes.h\" />\n", "<ClInclude Condition=\"x\" Include=\"a.h\" />\n",
        "<ClIncludes Include=\"b.h\" />\n", "<ProjectConfiguration Include=\"Debug|Win32\">\n",
        "<ClInclude Remove=\"c.h\" />\n"},
       {}},
      {"property references stay as text",
       {"<ClInclude Include=\"$(SolutionDir)shared\\Config.h\" />\n"},
       {"$(SolutionDir)shared\\Config.h"}},
      {"a byte order mark before the first tag is passed over",
       {"\xEF\xBB\xBF<ClInclude Include=\"a.h\" />\n"},
       {"a.h"}},
      {"character references are decoded once the value is cut out",
       {"<ClInclude Include=\"a&amp;b.h\" />\n", "<ClCompile Include=\"&quot;q&quot;.cpp\" />\n",
        "<ClInclude Include=\"&amp;amp;.h\" />\n"},
       {"a&b.h", "\"q\".cpp", "&amp;.h"}},
      {"no line end needed, but a closing quote is",
       {"<ClInclude Include=\"a.h\" />", "<ClCompile Include=\"b.cpp\n"},
       {"a.h"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Values(ProjectFormat::Vcxproj, c.lines), c.expected) << c.what;
  }
}
