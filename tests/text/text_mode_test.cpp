// text/text_mode.h: the reader's text mode must give the bytes the C
// runtime's text mode gives (on Windows the runtime itself, elsewhere the
// platform layer's), whatever block size cuts the raw bytes: a CR LF split
// between two blocks, a lone CR at a block's end, and the 0x1A that ends the
// input are where a block read can differ.
#include "text/text_mode.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "platform/file.h"
#include "test_support.h"
#include "text/byte_blocks.h"

namespace {

std::string ByFileInTextMode(const std::string& path) {
  std::unique_ptr<platform::File> file = platform::File::Open(path, "rt");
  std::string bytes;
  for (int c = file->GetChar(); c != platform::File::kEndOfFile; c = file->GetChar()) {
    bytes.push_back(static_cast<char>(c));
  }
  return bytes;
}

std::string ByReader(const std::string& raw, std::size_t block) {
  SplitBytes blocks(raw, block);
  TextModeReader reader(&blocks);
  std::string bytes;
  for (std::string_view piece = reader.NextPiece(); !piece.empty(); piece = reader.NextPiece()) {
    bytes.append(piece);
  }
  EXPECT_TRUE(reader.NextPiece().empty()) << "the end stays the end";
  return bytes;
}

TEST(TextModeReader, AgreesWithTheRuntimeAtEveryBlockSize) {
  const std::string inputs[] = {
      "a\r\nb\r\n",
      "\r\n\r\n\r\r\n\n\r",
      "x\ry\r\rz",
      "before\r\n\x1a" "after\r\n",
      "\r\x1a\r\n",
      std::string("nul\0byte\r\n", 11),
      std::string(70000, 'a') + "\r\n" + std::string(10, '\r'),
      "",
  };
  testing_support::TempDir dir;
  const std::string path = dir.Join("input.h");
  for (const std::string& input : inputs) {
    testing_support::WriteFile(path, input);
    std::string expected = ByFileInTextMode(path);
    for (std::size_t block : {1, 2, 3, 5, 8, 4096, 65536}) {
      EXPECT_EQ(ByReader(input, block), expected)
          << "block " << block << ", input of " << input.size() << " bytes";
    }
  }
}

}  // namespace
