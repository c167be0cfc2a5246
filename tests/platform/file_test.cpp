// platform::File: the C runtime's text and binary modes, the same bytes on
// every platform (the Windows runtime itself, the emulation elsewhere).
#include "platform/file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/error_text.h"
#include "test_support.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#endif

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

std::string ReadAll(const std::string& path, const char* mode) {
  std::unique_ptr<platform::File> file = platform::File::Open(path, mode);
  EXPECT_NE(file, nullptr) << path;
  if (file == nullptr) return "<not opened>";
  std::string text;
  for (int c = file->GetChar(); c != platform::File::kEndOfFile; c = file->GetChar()) {
    text.push_back(static_cast<char>(c));
  }
  return text;
}

}  // namespace

TEST(File, TextModeReadsLikeTheRuntime) {
  struct Case {
    std::string disk, text;
  } cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\nb", "a\nb"},
      {"a\rb\r", "a\rb\r"},                   // a lone CR stays
      {"a\r\r\nb", "a\r\nb"},
      {"ab\x1A" "cd\r\n", "ab"},              // 0x1A ends the input
      {"\x95\x5C\r\n\xFF\r\n", "\x95\x5C\n\xFF\n"},  // bytes above 0x7F pass as they are
      {"", ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFile(dir.Join("f.txt"), c.disk);
    EXPECT_EQ(ReadAll(dir.Join("f.txt"), "rt"), c.text) << c.disk;
    EXPECT_EQ(ReadAll(dir.Join("f.txt"), "rb"), c.disk);
  }
}

TEST(File, TextModeWritesCrLf) {
  TempDir dir;
  const std::string keywords = "CView\nOnDraw\n\n\x95\x5C\n";
  const std::string on_disk = "CView\r\nOnDraw\r\n\r\n\x95\x5C\r\n";
  for (const char* mode : {"wt", "wt+"}) {
    std::unique_ptr<platform::File> file = platform::File::Open(dir.Join("USERTYPE.DAT"), mode);
    ASSERT_NE(file, nullptr) << mode;
    EXPECT_TRUE(file->Write(keywords));
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(ReadFile(dir.Join("USERTYPE.DAT")), on_disk) << mode;
  }

  // Lines about as long as the translation's buffer, one far longer, many
  // short ones, and a last line without its LF, in one write.
  std::string text, expected;
  for (std::size_t length : {16381u, 16382u, 16383u, 16384u, 40000u, 0u, 1u, 0u, 7u}) {
    std::string line(length, static_cast<char>('a' + length % 26));
    text += line + "\n";
    expected += line + "\r\n";
  }
  for (int i = 0; i < 5000; ++i) {
    text += "Name" + std::to_string(i) + "\n";
    expected += "Name" + std::to_string(i) + "\r\n";
  }
  text += "last";
  expected += "last";
  std::unique_ptr<platform::File> long_lines = platform::File::Open(dir.Join("long.dat"), "wt");
  ASSERT_NE(long_lines, nullptr);
  EXPECT_TRUE(long_lines->Write(text));
  EXPECT_TRUE(long_lines->Close());
  EXPECT_TRUE(ReadFile(dir.Join("long.dat")) == expected);

  // "at+" appends with the same line ends; "wb" writes the bytes unchanged.
  std::unique_ptr<platform::File> append = platform::File::Open(dir.Join("USERTYPE.DAT"), "at+");
  ASSERT_NE(append, nullptr);
  EXPECT_TRUE(append->Write("X\n"));
  EXPECT_TRUE(append->Close());
  EXPECT_EQ(ReadFile(dir.Join("USERTYPE.DAT")), on_disk + "X\r\n");

  std::unique_ptr<platform::File> binary = platform::File::Open(dir.Join("copy"), "wb");
  ASSERT_NE(binary, nullptr);
  EXPECT_TRUE(binary->Write("a\nb\r\n"));
  EXPECT_TRUE(binary->Close());
  EXPECT_EQ(ReadFile(dir.Join("copy")), "a\nb\r\n");
}

TEST(File, OpenFailureGivesTheSystemsReason) {
  TempDir dir;
  std::string err;
  EXPECT_EQ(platform::File::Open(dir.path() + "\\missing\\out.dat", "wt+", &err), nullptr);
#if defined(_WIN32)
  EXPECT_EQ(err, platform::ErrorText(ERROR_PATH_NOT_FOUND));
#else
  EXPECT_EQ(err, platform::ErrorText(ENOENT));
#endif
  EXPECT_EQ(platform::File::Open(dir.path(), "rt"), nullptr);  // a directory is no file
}

// Files open at once keep cursors of their own; a closed file reads as
// ended and takes no writes, nor does one opened for reading.
TEST(File, OpenFilesStandApart) {
  TempDir dir;
  const std::string a = dir.Join("a.h"), b = dir.Join("b.h");
  WriteFile(a, "second\r\n");
  WriteFile(b, "other");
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

// A source file is read whole, raw: its size first, then every byte.
TEST(RegularFile, ReadsEveryByteAsItIs) {
  TempDir dir;
  std::string bytes = std::string("a\r\nb\x1a\0\xff", 8) + std::string(300000, 'x');
  WriteFile(dir.Join("big.h"), bytes);
  std::string err;
  std::unique_ptr<platform::RegularFile> file =
      platform::RegularFile::Open(dir.Join("big.h"), std::string(), &err);
  ASSERT_NE(file, nullptr) << err;
  EXPECT_EQ(file->size(), bytes.size());
  std::string read;
  ASSERT_TRUE(platform::ReadAll(file.get(), &read, &err)) << err;
  EXPECT_EQ(read, bytes);

  WriteFile(dir.Join("folder/keep"), "");
  for (const std::string& path : {dir.Join("missing.h"), dir.Join("folder")}) {
    err.clear();
    EXPECT_EQ(platform::RegularFile::Open(path, std::string(), &err), nullptr) << path;
    EXPECT_NE(err, "") << path;
  }
}
