// Headers whose names or project entries the tool used to miss without a
// word, in the safety table (safety_table.h): names that are not code page
// 932 text, a backslash in a POSIX name, and project entries as Visual
// Studio writes them (quoted, on long lines, with character references, in
// a project of millions of C sources).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "filled_message.h"
#include "safety_table.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace safety_table;
using testing_support::NewFileEntry;

// A folder of one header named `name` that defines NAMED: the run finds
// it, reads it, and says nothing.
Case OneHeaderNamed(const char* row_name, std::string name) {
  return {row_name, [name](const std::string& dir) {
            Write(dir, "src/" + name, "#define NAMED 1\n");
            Row row{{"src", "out.dat"}, {{"out.dat", NewFileEntry("NAMED\r\n")}}};
            row.err = SummaryLine(1, 0, 1, "out.dat");
            // Other systems take the bytes of a name as their own code page.
            row.skip = kPosixOnly;
            return row;
          }};
}

// A vcxproj of `entries` C sources and one header, about 46 bytes an entry.
void WriteBigVcxproj(const std::string& path, int entries) {
  std::ofstream out(path, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Project>\r\n  <ItemGroup>\r\n"
      << "    <ClInclude Include=\"one.h\" />\r\n";
  char line[64];
  for (int i = 0; i < entries; ++i) {
    std::snprintf(line, sizeof line, "    <ClCompile Include=\"src\\m%07d.cpp\" />\r\n", i);
    out << line;
  }
  out << "  </ItemGroup>\r\n</Project>\r\n";
}

std::vector<Case> Cases() {
  return {
      // UTF-8 names end in a byte that looks like a lead byte of code page
      // 932: the dot after it used to be taken as its second byte.
      OneHeaderNamed("Utf8NameA", "\xE3\x81\x82.h"),                              // あ.h
      OneHeaderNamed("Utf8NameSettei", "\xE8\xA8\xAD\xE5\xAE\x9A.h"),              // 設定.h
      OneHeaderNamed("Utf8NameTesuto", "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88.h"),  // テスト.h
      OneHeaderNamed("LoneLeadByte", "z\x95.h"),
      OneHeaderNamed("CodePage932Pair", "\x95\x5c.h"),  // a 0x5C second byte stays in its pair
      // One file here, never "a/b.h" nor "No such file".
      {"BackslashInAPosixName",
       [](const std::string& dir) {
         Write(dir, "src/a\\b.h", "#define BACKSLASHED 1\n");
         Row row{{"src", "out.dat"}, {{"out.dat", NewFileEntry("BACKSLASHED\r\n")}}};
         row.skip = kPosixOnly;
         row.err += SummaryLine(1, 0, 1, "out.dat");
         return row;
       }},

      {"SkippedHeaderWhoseLineWaitsInTheScratchStore",
       [](const std::string& dir) {
         // While a heavy header holds the turn, the headers after it wait,
         // past 2 MB in the scratch store: the line of a skipped one, its
         // only output, used to be lost there and end the run unsaid.
         std::string big, keywords;
         for (int i = 0; i < 600000; ++i) big += "#define BIG_" + std::to_string(i) + " 1\n";
         Write(dir, "src/a.h", big);
         for (int i = 0; i < 600000; ++i) keywords += "BIG_" + std::to_string(i) + "\r\n";
         for (int h = 0; h < 300; ++h) {
           std::string name = "b" + std::to_string(1000 + h) + ".h";
           if (h == 250) {
             Write(dir, "src/" + name, "#ifdef X\nvoid Trace() {\n#endif\n}\n");
             continue;
           }
           std::string header;
           for (int i = 0; i < 1000; ++i) {
             std::string macro = "S" + std::to_string(h) + "_" + std::to_string(i);
             header += "#define " + macro + " 1\n";
             keywords += macro + "\r\n";
           }
           Write(dir, "src/" + name, header);
         }
         Row row{{"src", "out.dat"}, {{"out.dat", NewFileEntry(keywords)}}};
         row.err = SkippedLine("src\\b1250.h") + SummaryLine(300, 1, 899000, "out.dat");
         return row;
       }},

      // Project entries as Visual Studio writes them.
      {"QuotedDspEntryWithABlank",
       [](const std::string& dir) {
         Write(dir, "t/x.dsp",
               "# Begin Source File\r\nSOURCE=\".\\My Folder\\a.h\"\r\n# End Source File\r\n");
         Write(dir, "t/My Folder/a.h", "#define IN_MY_FOLDER 1\n");
         Row row{{"t", "out.dat", "-p"}, {{"out.dat", NewFileEntry("IN_MY_FOLDER\r\n")}}};
         row.err = ProjectReadLine("t\\x.dsp") + SummaryLine(1, 0, 1, "out.dat");
         return row;
       }},
      {"EntriesOnLinesLongerThan255Bytes",
       [](const std::string& dir) {
         // A 234-byte entry under a path the system takes whole, in a dsp
         // and in a vcxproj that puts blanks around its item.
         std::string folder = std::string(100, 'f') + "\\" + std::string(100, 'g');
         std::string entry = ".\\" + folder + "\\" + std::string(26, 'h') + ".h";
         Write(dir, "d/x.dsp", "# Begin Source File\r\nSOURCE=" + entry + "\r\n");
         Write(dir, "v/x.vcxproj", std::string(40, ' ') + "<ClInclude Include=\"" + entry +
                                       "\" />" + std::string(200, ' ') + "\r\n");
         std::string file = std::string(100, 'f') + "/" + std::string(100, 'g') + "/" +
                            std::string(26, 'h') + ".h";
         Write(dir, "d/" + file, "#define LONG_DSP 1\n");
         Write(dir, "v/" + file, "#define LONG_VCXPROJ 1\n");
         Row row{{"d", "out.dat", "-p"}, {{"out.dat", NewFileEntry("LONG_DSP\r\n")}}};
         row.check = [dir] {
           testing_support::RunResult run = testing_support::Run(
               testing_support::RukcBinary(), {"v", "out2.dat", "-p"}, dir, kHangSeconds);
           EXPECT_EQ(run.err, testing_support::PlatformStdout(ProjectReadLine("v\\x.vcxproj") +
                                                             SummaryLine(1, 0, 1, "out2.dat")));
           EXPECT_EQ(testing_support::ReadFile(dir + "/out2.dat"), "LONG_VCXPROJ\r\n");
           fs::remove(dir + "/out2.dat");
         };
         row.err = ProjectReadLine("d\\x.dsp") + SummaryLine(1, 0, 1, "out.dat");
         return row;
       }},
      {"CharacterReferencesInXmlEntries",
       [](const std::string& dir) {
         Write(dir, "t/x.vcxproj",
               "<ClInclude Include=\"a&amp;b.h\" />\r\n<ClInclude Include=\"&#x63;&#100;.h\" />\r\n"
               "<ClInclude Include=\"&amp;amp;.h\" />\r\n");
         Write(dir, "t/a&b.h", "#define AMPERSAND 1\n");
         Write(dir, "t/cd.h", "#define NUMERIC 1\n");
         Write(dir, "t/&amp;.h", "#define ESCAPED_AMPERSAND 1\n");
         Write(dir, "t/a&amp;b.h", "#define DECOY_UNDECODED 1\n");
         Row row{{"t", "out.dat", "-p"},
                    {{"out.dat", NewFileEntry("AMPERSAND\r\nNUMERIC\r\nESCAPED_AMPERSAND\r\n")}}};
         row.err = ProjectReadLine("t\\x.vcxproj") + SummaryLine(3, 0, 3, "out.dat");
         return row;
       }},
      {"VcprojReferenceInRelativePath",
       [](const std::string& dir) {
         Write(dir, "t/x.vcproj",
               "<Files>\r\n<File\r\nRelativePath=\".\\Tom &amp; Jerry.h\"\r\n>\r\n</File>\r\n");
         Write(dir, "t/Tom & Jerry.h", "#define TOM_AND_JERRY 1\n");
         Row row{{"t", "out.dat", "-p"}, {{"out.dat", NewFileEntry("TOM_AND_JERRY\r\n")}}};
         row.err = ProjectReadLine("t\\x.vcproj") + SummaryLine(1, 0, 1, "out.dat");
         return row;
       }},
      {"VcxprojOfMillionsOfCSources",
       [](const std::string&) {
         // 100 MB, 2.2 million entries: only the one header is held. The
         // project lies outside the row's directory, which is read whole
         // before and after (and the run, forked from here, would count it).
         Row row{{}, {{"out.dat", NewFileEntry("ONE\r\n")}}};
         auto big = std::make_shared<testing_support::TempDir>();
         row.arguments = {big->path(), "out.dat", "-p"};
         row.cleanup = [big] {};
         row.skip = kMemorySkip;
         if (!row.skip.empty()) return row;
         Write(big->path(), "one.h", "#define ONE 1\n");
         WriteBigVcxproj(big->path() + "/big.vcxproj", 2200000);
         row.peak_mb = 64;
         row.err = ProjectReadLine(big->path() + "\\big.vcxproj") + SummaryLine(1, 0, 1, "out.dat");
         return row;
       }},
  };
}

class HeadersFound : public ::testing::TestWithParam<Case> {};

TEST_P(HeadersFound, ReadAndNothingLost) { safety_table::RunRow(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rows, HeadersFound, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
