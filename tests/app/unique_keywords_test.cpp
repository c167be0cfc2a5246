// The keyword file holds names, each once: what no user declared is left
// out, and a name is written at its first appearance in the run only.
#include "app/unique_keywords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/output_target.h"
#include "memory_file_system.h"
#include "filled_message.h"
#include "test_support.h"

using testing_support::MemoryFileSystem;
using testing_support::PlatformStdout;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// The keywords come in pieces cut anywhere, as those that waited in the
// scratch store come back, inside a hash or a name: a keyword cut in two is
// one keyword. Every cut, and every two cuts, of one stream.
TEST(UniqueKeywords, EachNameOnceAcrossPiecesCutAnywhere) {
  // A name whose hash holds a line feed, which ends no keyword.
  std::string feed = "n";
  for (int i = 0;; ++i) {
    std::uint64_t hash = NameSet::HashOf("n" + std::to_string(i));
    bool has_feed = false;
    for (int b = 0; b < 8; ++b) has_feed = has_feed || ((hash >> (8 * b)) & 0xFF) == '\n';
    if (!has_feed) continue;
    feed += std::to_string(i);
    break;
  }
  std::string stream;
  for (std::string name : {"a", "b", "a", "b", "A", "code", "c", "code", "cod"}) {
    AppendHashedKeyword(&stream, name);
  }
  AppendHashedKeyword(&stream, feed);
  AppendHashedKeyword(&stream, feed);
  for (std::size_t first = 0; first <= stream.size(); ++first) {
    for (std::size_t second = first; second <= stream.size(); second += 3) {
      MemoryFileSystem files;
      OutputTarget target(files, "out.dat", 0);
      ASSERT_TRUE(target.Open());
      UniqueKeywords keywords(&target);
      keywords.Write(std::string_view(stream).substr(0, first));
      keywords.Write(std::string_view(stream).substr(first, second - first));
      keywords.Write("");
      keywords.Write(std::string_view(stream).substr(second));
      ASSERT_TRUE(target.Commit());
      // Case matters.
      ASSERT_EQ(files.FileBytes("out.dat"), "a\r\nb\r\nA\r\ncode\r\nc\r\ncod\r\n" + feed + "\r\n")
          << first << " " << second;
    }
  }
}

// Pieces of many thousand names, looked up a part at a time: each name
// once, in the order it came, whether its repeat is near or in a later
// part of the piece, and across a cut inside a keyword.
TEST(UniqueKeywords, EachNameOnceInLargePieces) {
  std::string stream;
  std::string expected;
  for (int i = 0; i < 10000; ++i) {
    std::string name = "k" + std::to_string(i);
    AppendHashedKeyword(&stream, name);
    if (i % 7 == 0) AppendHashedKeyword(&stream, name);
    expected += name + "\r\n";
  }
  for (int i = 9999; i >= 0; --i) AppendHashedKeyword(&stream, "k" + std::to_string(i));
  for (std::size_t cut : {std::size_t{0}, stream.size() / 3 + 5, stream.size()}) {
    MemoryFileSystem files;
    OutputTarget target(files, "out.dat", 0);
    ASSERT_TRUE(target.Open());
    UniqueKeywords keywords(&target);
    keywords.Write(std::string_view(stream).substr(0, cut));
    keywords.Write(std::string_view(stream).substr(cut));
    EXPECT_EQ(keywords.written(), 10000u) << cut;
    ASSERT_TRUE(target.Commit());
    EXPECT_EQ(files.FileBytes("out.dat"), expected) << cut;
  }
}

// Two headers that declare the same names, with forms that give no user's
// name among them; the base is appended as it is, repeats and all.
TEST(UniqueKeywords, RealRunWritesEachNameOnce) {
  TempDir work;
  WriteFile(work.Join("src/a.h"),
            "#define SHARED 1\n"
            "class CFoo {\n"
            "public:\n"
            "  ~CFoo();\n"
            "  int Get();\n"
            "};\n"
            "typedef enum { RED } ;\n"
            "int g_a;\n");
  WriteFile(work.Join("src/b.h"),
            "#define OWN_B 1\n"
            "#define SHARED 2\n"
            "class CFoo;\n"
            "int Get(int);\n"
            "int g_b;\n");
  WriteFile(work.Join("base.dat"), "SHARED\r\nSHARED\r\nEXTRA\r\n");
  for (unsigned run = 0; run < 2; ++run) {
    testing_support::RunResult result =
        testing_support::Run(testing_support::RukcBinary(),
                             {work.Join("src"), work.Join("out.dat"), work.Join("base.dat")},
                             work.path());
    EXPECT_EQ(result.exit_status, 0);
    // Two headers; seven names written, each once.
    EXPECT_EQ(result.err, PlatformStdout(SummaryLine(2, 0, 7, work.Join("out.dat"))));
    // ~CFoo and the "{" of the nameless enumeration are left out; CFoo, Get
    // and SHARED of b.h were written for a.h.
    EXPECT_EQ(ReadFile(work.Join("out.dat")),
              "SHARED\r\nCFoo\r\nGet\r\nRED\r\ng_a\r\nOWN_B\r\ng_b\r\n"
              "SHARED\r\nSHARED\r\nEXTRA\r\n");
  }
}
