// platform/scratch_file.h: bytes appended from several threads come back
// whole from where each append put them, and the file leaves nothing behind.
#include "platform/scratch_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

using testing_support::EntryNames;
using testing_support::TempDir;

TEST(ScratchFile, AppendsFromThreadsComeBackWhole) {
  TempDir dir;
  std::string err;
  std::unique_ptr<platform::ScratchFile> file = platform::ScratchFile::Create(dir.path(), &err);
  ASSERT_NE(file, nullptr) << err;
#if !defined(_WIN32)
  // Nothing of it is to be seen in the folder, not even while it is open
  // (Windows shows its name until it is closed).
  EXPECT_EQ(EntryNames(dir.path()), std::set<std::string>{});
#endif

  struct Piece {
    std::string bytes;
    std::uint64_t offset = 0;
    bool ok = false;
  };
  const int threads = 8, appends = 100;
  std::vector<std::vector<Piece>> pieces(threads, std::vector<Piece>(appends));
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < appends; ++i) {
        Piece& piece = pieces[t][i];
        // Sizes from one byte to some 70 KB, with bytes of every value.
        piece.bytes.resize(1 + (t * 7919 + i * 104729) % 70000);
        for (std::size_t b = 0; b < piece.bytes.size(); ++b) {
          piece.bytes[b] = static_cast<char>((b * 31 + t + i) & 0xFF);
        }
        std::string append_err;
        piece.ok = file->Append(piece.bytes, &piece.offset, &append_err);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();

  for (int t = 0; t < threads; ++t) {
    for (int i = 0; i < appends; ++i) {
      const Piece& piece = pieces[t][i];
      ASSERT_TRUE(piece.ok) << t << " " << i;
      std::string back(piece.bytes.size(), '\0');
      ASSERT_TRUE(file->ReadAt(piece.offset, &back[0], back.size(), &err)) << err;
      EXPECT_EQ(back, piece.bytes) << t << " " << i;
    }
  }
  // Past the end there is nothing to read.
  std::uint64_t end = 0;
  ASSERT_TRUE(file->Append("x", &end, &err));
  char byte[2];
  EXPECT_FALSE(file->ReadAt(end, byte, 2, &err));
  EXPECT_FALSE(err.empty());

  file.reset();
  EXPECT_EQ(EntryNames(dir.path()), std::set<std::string>{});
}

TEST(ScratchFile, FolderThatCannotTakeItGivesTheReason) {
  TempDir dir;
  std::string err;
  EXPECT_EQ(platform::ScratchFile::Create(dir.Join("missing"), &err), nullptr);
  EXPECT_FALSE(err.empty());
}

TEST(ScratchFile, EmptyFolderMeansTheSystemsTemporaryFolder) {
  std::string err;
  std::unique_ptr<platform::ScratchFile> file = platform::ScratchFile::Create("", &err);
  ASSERT_NE(file, nullptr) << err;
  std::uint64_t offset = 0;
  ASSERT_TRUE(file->Append("abc", &offset, &err)) << err;
  char back[3];
  ASSERT_TRUE(file->ReadAt(offset, back, 3, &err)) << err;
  EXPECT_EQ(std::string(back, 3), "abc");
}
