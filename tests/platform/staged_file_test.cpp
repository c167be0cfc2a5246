// platform/staged_file.h: the keyword file is built out of sight and put in
// place whole, or not at all.
#include "platform/staged_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "faulty_staged_file_calls.h"
#include "platform/error_text.h"
#include "test_support.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using testing_support::EntryNames;
using testing_support::FaultyStagedFileCalls;
using testing_support::kInjectedFault;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

std::unique_ptr<platform::StagedFile> Create(
    const std::string& path, platform::StagedFileCalls& calls = platform::HostStagedFileCalls()) {
  std::string err;
  unsigned long code = 0;
  std::unique_ptr<platform::StagedFile> file = platform::StagedFile::Create(calls, path, &err, &code);
  EXPECT_NE(file, nullptr) << path << ": " << err;
  return file;
}

}  // namespace

TEST(StagedFile, CommitPutsTheWholeFileInPlace) {
  TempDir dir;
  WriteFile(dir.Join("USERTYPE.DAT"), "OLD\r\n");
  std::unique_ptr<platform::StagedFile> file = Create(dir.path() + "\\USERTYPE.DAT");
  ASSERT_NE(file, nullptr);
  file->Write("NEW\nSECOND\n");
  // Until the commit the old file is all there is to see.
  EXPECT_EQ(ReadFile(dir.Join("USERTYPE.DAT")), "OLD\r\n");
  std::string err;
  ASSERT_TRUE(file->Close(&err)) << err;
  ASSERT_TRUE(file->Commit(&err)) << err;
  EXPECT_EQ(ReadFile(dir.Join("USERTYPE.DAT")), "NEW\r\nSECOND\r\n");
  EXPECT_EQ(EntryNames(dir.path()), std::set<std::string>{"USERTYPE.DAT"});

  // Also where no file was before.
  file = Create(dir.Join("fresh.dat"));
  ASSERT_NE(file, nullptr);
  file->Write("FIRST\n");
  ASSERT_TRUE(file->Close(&err) && file->Commit(&err)) << err;
  EXPECT_EQ(ReadFile(dir.Join("fresh.dat")), "FIRST\r\n");
}

TEST(StagedFile, WhatIsNotCommittedLeavesNothing) {
  TempDir dir;
  WriteFile(dir.Join("out.dat"), "OLD\r\n");
  {
    std::unique_ptr<platform::StagedFile> file = Create(dir.Join("out.dat"));
    ASSERT_NE(file, nullptr);
    file->Write(std::string(1 << 20, 'x'));
  }
  {
    std::unique_ptr<platform::StagedFile> file = Create(dir.Join("new.dat"));
    ASSERT_NE(file, nullptr);
    std::string err;
    EXPECT_TRUE(file->Close(&err));
  }
  EXPECT_EQ(EntryNames(dir.path()), std::set<std::string>{"out.dat"});
  EXPECT_EQ(ReadFile(dir.Join("out.dat")), "OLD\r\n");
}

TEST(StagedFile, TruncateGoesBackToASize) {
  TempDir dir;
  std::unique_ptr<platform::StagedFile> file = Create(dir.Join("out.dat"));
  ASSERT_NE(file, nullptr);
  file->Write("GEN\n");
  std::uint64_t generated = file->BytesWritten();
  EXPECT_EQ(generated, 5u);
  file->Write("HALF A BASE\n");
  EXPECT_TRUE(file->TruncateTo(generated));
  file->Write("AFTER\n");
  std::string err;
  ASSERT_TRUE(file->Close(&err) && file->Commit(&err)) << err;
  EXPECT_EQ(ReadFile(dir.Join("out.dat")), "GEN\r\nAFTER\r\n");
}

TEST(StagedFile, RefusalsGiveTheSystemsReason) {
  TempDir dir;
  WriteFile(dir.Join("folder/keep"), "x");
  for (const std::string& path : {dir.Join("missing/out.dat"), dir.Join("folder"), std::string()}) {
    std::string err;
    unsigned long code = 0;
    EXPECT_EQ(platform::StagedFile::Create(path, &err, &code), nullptr) << path;
    EXPECT_NE(code, 0u) << path;
    EXPECT_NE(err, "") << path;
  }
  EXPECT_EQ(EntryNames(dir.path()), std::set<std::string>{"folder"});
  EXPECT_EQ(EntryNames(dir.Join("folder")), std::set<std::string>{"keep"});
}

// Something took the path meanwhile that cannot be replaced: the move
// fails with its reason, and neither the new file nor a temporary is left.
TEST(StagedFile, FailedMoveLeavesNothing) {
  TempDir dir;
  std::unique_ptr<platform::StagedFile> file = Create(dir.Join("out.dat"));
  ASSERT_NE(file, nullptr);
  file->Write("NEW\n");
  WriteFile(dir.Join("out.dat/keep"), "x");
  std::string err;
  ASSERT_TRUE(file->Close(&err)) << err;
  EXPECT_FALSE(file->Commit(&err));
  EXPECT_NE(err, "");
  file.reset();
  EXPECT_EQ(EntryNames(dir.path()), std::set<std::string>{"out.dat"});
  EXPECT_EQ(EntryNames(dir.Join("out.dat")), std::set<std::string>{"keep"});
}

#if !defined(_WIN32)
TEST(StagedFile, NewFileGetsTheUsualPermissions_PosixOnly) {
  TempDir dir;
  mode_t mask = umask(022);
  std::unique_ptr<platform::StagedFile> file = Create(dir.Join("out.dat"));
  ASSERT_NE(file, nullptr);
  std::string err;
  ASSERT_TRUE(file->Close(&err) && file->Commit(&err)) << err;
  umask(mask);
  struct stat info;
  ASSERT_EQ(stat(dir.Join("out.dat").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// A FIFO takes the bytes as they are written; one that nobody reads is
// refused at once rather than waited for.
TEST(StagedFile, FifoIsWrittenInPlace_PosixOnly) {
  TempDir dir;
  const std::string fifo = dir.Join("pipe.dat");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string err;
  unsigned long code = 0;
  EXPECT_EQ(platform::StagedFile::Create(fifo, &err, &code), nullptr);
  EXPECT_NE(err, "");

  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::unique_ptr<platform::StagedFile> file = Create(fifo);
  ASSERT_NE(file, nullptr);
  file->Write("KW\n");
  EXPECT_FALSE(file->TruncateTo(0));
  ASSERT_TRUE(file->Close(&err) && file->Commit(&err)) << err;
  char bytes[16];
  ssize_t got = read(reader, bytes, sizeof(bytes));
  close(reader);
  EXPECT_EQ(std::string(bytes, got > 0 ? static_cast<std::size_t>(got) : 0), "KW\r\n");
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_EQ(EntryNames(dir.path()), std::set<std::string>{"pipe.dat"});
}
#endif

// Windows refuses to replace a file that another program holds open without
// sharing its deletion; the old file then stays whole and nothing is left.
TEST(StagedFile, KeywordFileInUseStaysWhole_WindowsOnly) {
#if !defined(_WIN32)
  GTEST_SKIP() << "sharing modes of open files";
#else
  TempDir dir;
  WriteFile(dir.Join("USERTYPE.DAT"), "OLD\r\n");
  HANDLE reader = CreateFileA((dir.path() + "\\USERTYPE.DAT").c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  std::unique_ptr<platform::StagedFile> file = Create(dir.path() + "\\USERTYPE.DAT");
  ASSERT_NE(file, nullptr);
  file->Write("NEW\n");
  std::string err;
  EXPECT_TRUE(file->Close(&err));
  EXPECT_FALSE(file->Commit(&err));
  EXPECT_NE(err, "");
  CloseHandle(reader);
  EXPECT_EQ(ReadFile(dir.Join("USERTYPE.DAT")), "OLD\r\n");
  EXPECT_EQ(EntryNames(dir.path()), std::set<std::string>{"USERTYPE.DAT"});  // no temporary left
#endif
}

namespace {

// Whether this host and folder make files without a name (then linked).
bool MakesUnnamedFiles(const std::string& dir) {
  FaultyStagedFileCalls calls;
  std::unique_ptr<platform::StagedFile> file = Create(dir + "/probe.dat", calls);
  return file != nullptr && calls.count(FaultyStagedFileCalls::kDuplicate) > 0;
}

}  // namespace

// Each call the keyword file is made of fails in its turn, on a file
// without a name (where the host makes one) and on a named one, with few
// bytes (written out only at Close) and with many: the old file stays as
// it was, the failure's reason is given, nothing is left in the folder,
// and every handle is closed.
TEST(StagedFile, EachFailedCallKeepsTheOldFileAndGivesItsReason) {
  using Call = FaultyStagedFileCalls::Call;
  struct Fault {
    Call call;
    int skip;  // good calls before the failing one
    std::size_t bytes;
  };
  const Fault kFaults[] = {
      {FaultyStagedFileCalls::kWrite, 0, 10},        // the one write, at Close
      {FaultyStagedFileCalls::kWrite, 3, 1 << 20},   // a write while writing
      {FaultyStagedFileCalls::kSync, 0, 10},
      {FaultyStagedFileCalls::kClose, 0, 10},        // a close whose check were dropped
      {FaultyStagedFileCalls::kClose, 0, 1 << 20},
      {FaultyStagedFileCalls::kLink, 0, 10},
      {FaultyStagedFileCalls::kRename, 0, 10},
  };
  TempDir dir;
  const bool unnamed = MakesUnnamedFiles(dir.path());
  for (bool named : {false, true}) {
    if (!named && !unnamed) continue;
    for (const Fault& fault : kFaults) {
      if (fault.call == FaultyStagedFileCalls::kLink && named) continue;
      SCOPED_TRACE(std::string(FaultyStagedFileCalls::NameOf(fault.call)) + " after " +
                   std::to_string(fault.skip) + ", " + std::to_string(fault.bytes) + " bytes, " +
                   (named ? "named" : "unnamed"));
      WriteFile(dir.Join("USERTYPE.DAT"), "OLD\r\n");
      FaultyStagedFileCalls calls;
      if (named) calls.Fail(FaultyStagedFileCalls::kCreateUnnamed, 0);
      std::unique_ptr<platform::StagedFile> file = Create(dir.Join("USERTYPE.DAT"), calls);
      ASSERT_NE(file, nullptr);
      calls.Fail(fault.call, kInjectedFault, fault.skip);
      for (std::size_t written = 0; written < fault.bytes; written += 10) file->Write("KEYWORD_\n");
      std::string err;
      bool placed = file->Close(&err) && file->Commit(&err);
      file.reset();
      EXPECT_FALSE(placed);
      EXPECT_EQ(err, platform::ErrorText(kInjectedFault));
      EXPECT_GE(calls.count(fault.call), fault.skip + 1) << "the failing call was made";
      EXPECT_EQ(calls.open_handles(), 0);
      EXPECT_EQ(ReadFile(dir.Join("USERTYPE.DAT")), "OLD\r\n");
      EXPECT_EQ(EntryNames(dir.path()), std::set<std::string>{"USERTYPE.DAT"});
    }
  }
}

// The same calls when nothing fails: the file is on the disk before it
// takes the path, and no handle stays open.
TEST(StagedFile, CommitSyncsAndClosesEveryHandle) {
  TempDir dir;
  FaultyStagedFileCalls calls;
  std::unique_ptr<platform::StagedFile> file = Create(dir.Join("out.dat"), calls);
  ASSERT_NE(file, nullptr);
  file->Write("KW\n");
  std::string err;
  ASSERT_TRUE(file->Close(&err) && file->Commit(&err)) << err;
  file.reset();
  EXPECT_EQ(calls.count(FaultyStagedFileCalls::kSync), 1);
  EXPECT_EQ(calls.open_handles(), 0);
  EXPECT_EQ(ReadFile(dir.Join("out.dat")), "KW\r\n");
  EXPECT_EQ(EntryNames(dir.path()), std::set<std::string>{"out.dat"});
}

#if !defined(_WIN32)
// A mode that cannot be set fails nothing, and never leaves the new file
// more open than the old one: it stays private.
TEST(StagedFile, ModeThatCannotBeSetLeavesTheFilePrivate_PosixOnly) {
  TempDir dir;
  WriteFile(dir.Join("out.dat"), "OLD\r\n");
  chmod(dir.Join("out.dat").c_str(), 0644);
  FaultyStagedFileCalls calls;
  calls.Fail(FaultyStagedFileCalls::kSetModeAndOwner, EPERM);
  std::unique_ptr<platform::StagedFile> file = Create(dir.Join("out.dat"), calls);
  ASSERT_NE(file, nullptr);
  file->Write("KW\n");
  std::string err;
  ASSERT_TRUE(file->Close(&err) && file->Commit(&err)) << err;
  struct stat info;
  ASSERT_EQ(stat(dir.Join("out.dat").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadFile(dir.Join("out.dat")), "KW\r\n");
}
#endif
