#include "discovery/line_pieces.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "test_support.h"
#include "text/word_list.h"

using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

WordList Pieces(const std::string& bytes) {
  TempDir dir;
  WriteFile(dir.Join("f.txt"), bytes);
  std::string err;
  std::unique_ptr<platform::TextInput> file =
      platform::HostFileSystem().OpenText(dir.Join("f.txt"), &err);
  EXPECT_NE(file, nullptr);
  WordList pieces;
  std::string piece = "old";
  while (ReadLinePiece(file.get(), &piece)) pieces.push_back(piece);
  EXPECT_EQ(piece, "");
  return pieces;
}

}  // namespace

TEST(ReadLinePiece, TextModeLines) {
  EXPECT_EQ(Pieces("a\r\nb\r\n"), (WordList{"a\n", "b\n"}));
  EXPECT_EQ(Pieces("a\r\n\r\nlast"), (WordList{"a\n", "\n", "last"}));
  EXPECT_EQ(Pieces("lone\rcr\n"), (WordList{"lone\rcr\n"}));
  EXPECT_EQ(Pieces(""), WordList{});
}

TEST(ReadLinePiece, LongLinesComeInPiecesOf255Bytes) {
  std::string head(255, 'x');
  std::string line = head + std::string(300, 'y');
  EXPECT_EQ(Pieces(line + "\r\nz\r\n"),
            (WordList{head, std::string(255, 'y'), std::string(45, 'y') + "\n", "z\n"}));
  // Exactly 255 bytes before the line end: the line end is a piece of its own.
  EXPECT_EQ(Pieces(head + "\r\n"), (WordList{head, "\n"}));
  EXPECT_EQ(Pieces(std::string(254, 'x') + "\r\n"), (WordList{std::string(254, 'x') + "\n"}));
}
