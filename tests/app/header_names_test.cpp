// Which names are headers in a run: the extension after the last dot of
// the name, .h, .hh, .hpp and .hxx in any letter case, each scanned.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// The keyword file is compared whole, so a header left out and a file wrongly scanned both fail
// the test.
TEST(HeaderNames, DirectoryModeScansEveryHeaderName) {
  TempDir work;
  // Each file declares one variable of its own, so a name in OUT.DAT tells which file was scanned.
  // The in_ rows must appear and the not_ rows must not: config.win32.h counts by its last part,
  // h, while d.h.bak ends in bak and is left out.
  struct File {
    const char* name;
    const char* bytes;
  } files[] = {
      {"a.hh", "int in_hh;\n"},
      {"B.HPP", "int in_hpp;\n"},
      {"c.Hxx", "int in_hxx;\n"},
      {"config.win32.h", "int in_dotted;\n"},
      {"MainFrm.old.h", "int in_old;\n"},
      {"sub/.gen.h", "int in_gen;\n"},
      {"d.h.bak", "int not_bak;\n"},
      {"e.hpp.orig", "int not_orig;\n"},
      {"f.hp", "int not_hp;\n"},
      {"g.c", "int not_c_source;\n"},
  };
  for (const File& file : files) WriteFile(work.Join("src/" + std::string(file.name)), file.bytes);
  testing_support::RunResult result = testing_support::Run(
      testing_support::RukcBinary(), {work.Join("src"), work.Join("OUT.DAT")}, work.path());
  EXPECT_EQ(result.exit_status, 0);
  // In the walk's order: names ignoring case, a folder where it is met.
  EXPECT_EQ(ReadFile(work.Join("OUT.DAT")),
            "in_hh\r\nin_hpp\r\nin_hxx\r\nin_dotted\r\nin_old\r\nin_gen\r\n");
}

// The same rule with -p, where the headers come from the entries of p.dsp instead of a walk of the
// folder.
TEST(HeaderNames, ProjectEntriesOfEveryHeaderName) {
  TempDir work;
  WriteFile(work.Join("proj/a.hpp"), "int in_hpp;\n");
  WriteFile(work.Join("proj/b.HXX"), "int in_hxx;\n");
  WriteFile(work.Join("proj/c.hh"), "int in_hh;\n");
  WriteFile(work.Join("proj/MainFrm.old.h"), "int in_old;\n");
  // This file exists and is listed in the project like the others, so only its extension can keep
  // not_bak out of the result.
  WriteFile(work.Join("proj/d.h.bak"), "int not_bak;\n");
  WriteFile(work.Join("proj/p.dsp"),
            "# Begin Source File\r\nSOURCE=.\\a.hpp\r\n# End Source File\r\n"
            "# Begin Source File\r\nSOURCE=.\\b.HXX\r\n# End Source File\r\n"
            "# Begin Source File\r\nSOURCE=.\\c.hh\r\n# End Source File\r\n"
            "# Begin Source File\r\nSOURCE=.\\MainFrm.old.h\r\n# End Source File\r\n"
            "# Begin Source File\r\nSOURCE=.\\d.h.bak\r\n# End Source File\r\n");
  testing_support::RunResult result = testing_support::Run(
      testing_support::RukcBinary(), {work.Join("proj"), work.Join("OUT.DAT"), "-p"},
      work.path());
  EXPECT_EQ(result.exit_status, 0);
  // An exact match also fixes the order, here that of the SOURCE lines, and shows that in_old is
  // kept despite the inner dot.
  EXPECT_EQ(ReadFile(work.Join("OUT.DAT")), "in_hpp\r\nin_hxx\r\nin_hh\r\nin_old\r\n");
}

}  // namespace
