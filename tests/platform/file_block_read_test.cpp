// File::Read must deliver the same bytes as GetChar, whatever block size
// cuts the input: a CR LF split between two blocks, a lone CR at a block's
// end, and the 0x1A that ends text input are where a block read can differ.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "platform/file.h"
#include "test_support.h"

namespace {

std::string ByGetChar(const std::string& path, const char* mode) {
  std::unique_ptr<platform::File> file = platform::File::Open(path, mode);
  std::string bytes;
  for (int c = file->GetChar(); c != platform::File::kEndOfFile; c = file->GetChar()) {
    bytes.push_back(static_cast<char>(c));
  }
  return bytes;
}

std::string ByRead(const std::string& path, const char* mode, std::size_t block) {
  std::unique_ptr<platform::File> file = platform::File::Open(path, mode);
  std::string bytes, chunk(block, '\0');
  while (std::size_t got = file->Read(&chunk[0], block)) bytes.append(chunk, 0, got);
  // The end stays the end, for either form.
  EXPECT_EQ(file->Read(&chunk[0], block), 0u);
  EXPECT_EQ(file->GetChar(), platform::File::kEndOfFile);
  return bytes;
}

TEST(FileBlockRead, AgreesWithGetCharAtEveryBlockSize) {
  const std::string inputs[] = {
      "a\r\nb\r\n",
      "\r\n\r\n\r\r\n\n\r",
      "x\ry\r\rz",
      "before\r\n\x1a" "after\r\n",
      "\r\x1a\r\n",
      std::string("nul\0byte\r\n", 11),
      std::string(70000, 'a') + "\r\n" + std::string(10, '\r'),
  };
  testing_support::TempDir dir;
  const std::string path = dir.Join("input.h");
  for (const std::string& input : inputs) {
    testing_support::WriteFile(path, input);
    for (const char* mode : {"rt", "rb"}) {
      std::string expected = ByGetChar(path, mode);
      for (std::size_t block : {1, 2, 3, 5, 8, 4096, 65536}) {
        EXPECT_EQ(ByRead(path, mode, block), expected)
            << "mode " << mode << ", block " << block << ", input of " << input.size()
            << " bytes";
      }
    }
  }
}

TEST(FileBlockRead, MixesWithGetChar) {
  testing_support::TempDir dir;
  const std::string path = dir.Join("input.h");
  testing_support::WriteFile(path, "ab\r\ncd\r\nef");
  std::unique_ptr<platform::File> file = platform::File::Open(path, "rt");
  char block[3];
  ASSERT_EQ(file->Read(block, 3), 3u);
  EXPECT_EQ(std::string(block, 3), "ab\n");
  EXPECT_EQ(file->GetChar(), 'c');
  ASSERT_EQ(file->Read(block, 3), 3u);
  EXPECT_EQ(std::string(block, 3), "d\ne");
  EXPECT_EQ(file->GetChar(), 'f');
  EXPECT_EQ(file->Read(block, 3), 0u);
}

}  // namespace
