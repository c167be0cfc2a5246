/*
 * Checks how ReadProjectLine cuts a text into lines: CR LF becomes a line feed, a lone CR stays,
 * and a last line may lack its end. Lines writes the bytes to a temporary file and reads them back
 * until the reader returns false.
 */
#include "discovery/project_lines.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "test_support.h"
#include "text/word_list.h"

using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

WordList Lines(const std::string& bytes) {
  TempDir dir;
  WriteFile(dir.Join("f.txt"), bytes);
  std::string err;
  std::unique_ptr<platform::TextInput> file =
      platform::HostFileSystem().OpenText(dir.Join("f.txt"), &err);
  EXPECT_NE(file, nullptr);
  WordList lines;
  // Starts with text so that the check after the loop shows that the reader empties line at the
  // end.
  std::string line = "old";
  while (ReadProjectLine(file.get(), &line)) lines.push_back(line);
  EXPECT_EQ(line, "");
  return lines;
}

}  // namespace

TEST(ReadProjectLine, TextModeLines) {
  EXPECT_EQ(Lines("a\r\nb\r\n"), (WordList{"a\n", "b\n"}));
  EXPECT_EQ(Lines("a\r\n\r\nlast"), (WordList{"a\n", "\n", "last"}));
  EXPECT_EQ(Lines("lone\rcr\n"), (WordList{"lone\rcr\n"}));
  EXPECT_EQ(Lines(""), WordList{});
}

TEST(ReadProjectLine, LongLinesAreWhole) {
  // Lines used to come in pieces of 255 bytes.
  for (std::size_t length : {254, 255, 256, 300, 4096, 40000}) {
    std::string line = std::string(length, 'x');
    EXPECT_EQ(Lines(line + "\r\nz\r\n"), (WordList{line + "\n", "z\n"})) << length;
  }
}

TEST(ReadProjectLine, LinesPastTheLimitKeepTheirHeadWithoutALineFeed) {
  // The head alone fills the limit, so even a bare line feed after it no longer fits. The rest of
  // the line is dropped, and the next read starts at "z".
  const std::string head(kMaxProjectLine, 'h');
  EXPECT_EQ(Lines(head + "tail\r\nz\r\n"), (WordList{head, "z\n"}));
  EXPECT_EQ(Lines(head + "\r\nz\r\n"), (WordList{head, "z\n"}));
  // A line of the limit with its line feed is whole.
  const std::string whole = std::string(kMaxProjectLine - 1, 'w') + "\n";
  EXPECT_EQ(Lines(whole + "z"), (WordList{whole, "z"}));
}
