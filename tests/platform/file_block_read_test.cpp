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

// Small files are read whole at the open, larger ones through a stream; the
// bytes must not tell which. Sizes around the switch, with a CR LF across it.
TEST(FileBlockRead, SameBytesEitherSideOfTheWholeFileLimit) {
  constexpr std::size_t kLimit = 2 * 1024 * 1024;
  testing_support::TempDir dir;
  const std::string path = dir.Join("big.h");
  for (std::size_t size : {kLimit - 1, kLimit, kLimit + 1}) {
    std::string input(size - 3, 'x');
    input += "\r\nz";
    testing_support::WriteFile(path, input);
    std::string expected(size - 3, 'x');
    expected += "\nz";
    EXPECT_EQ(ByGetChar(path, "rt"), expected) << size;
    EXPECT_EQ(ByRead(path, "rt", 65536), expected) << size;
    EXPECT_EQ(ByRead(path, "rb", 4096), input) << size;
  }
}

// The second open of a file may be served from memory: it must still see
// the file as it is then, and files open at once must not share a cursor.
TEST(FileBlockRead, ReopenSeesTheFileAsItIsNow) {
  testing_support::TempDir dir;
  const std::string a = dir.Join("a.h"), b = dir.Join("b.h");
  testing_support::WriteFile(a, "first\r\n");
  testing_support::WriteFile(b, "other");
  EXPECT_EQ(ByRead(a, "rt", 4096), "first\n");
  testing_support::WriteFile(a, "second, longer\r\n");
  EXPECT_EQ(ByRead(a, "rt", 4096), "second, longer\n");
  EXPECT_EQ(ByRead(a, "rb", 4096), "second, longer\r\n") << "the mode is the open's own";

  std::unique_ptr<platform::File> one = platform::File::Open(a, "rt");
  std::unique_ptr<platform::File> two = platform::File::Open(a, "rt");
  std::unique_ptr<platform::File> three = platform::File::Open(b, "rt");
  EXPECT_EQ(one->GetChar(), 's');
  EXPECT_EQ(one->GetChar(), 'e');
  EXPECT_EQ(two->GetChar(), 's');
  EXPECT_EQ(three->GetChar(), 'o');
  EXPECT_EQ(one->GetChar(), 'c');
  EXPECT_TRUE(one->Close());
  EXPECT_EQ(one->GetChar(), platform::File::kEndOfFile) << "a closed file reads nothing";
  EXPECT_EQ(two->GetChar(), 'e');
#if !defined(_WIN32)
  // The runtime of Windows may buffer such a write and fail only at the flush.
  EXPECT_FALSE(two->Write("x")) << "a file opened for reading takes no writes";
#endif
  EXPECT_FALSE(one->Write("x")) << "nor does a closed one";
}

}  // namespace
