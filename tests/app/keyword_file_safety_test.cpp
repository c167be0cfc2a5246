// The keyword file in the safety table (safety_table.h): the same file as
// the base or an input, links, devices and FIFOs at its path, the mode and
// owner a replaced file keeps, a full disk and a file-size limit, special
// files among the sources, and file names in code page 932; then
// concurrent runs and runs killed at any point.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/host_files.h"
#include "filled_message.h"
#include "safety_table.h"
#include "test_support.h"
#include "text/messages.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cstring>
#endif

namespace {

namespace fs = std::filesystem;
using namespace safety_table;
using testing_support::NewFileEntry;

// "表" (95 5C) and "テスト" in UTF-8, whose last byte (88) may begin a
// Shift_JIS character.
const char kShiftJisTable[] = "\x95\x5c";
const char kUtf8Test[] = "\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88";

#if defined(_WIN32)
const char kShiftJisSkip[] = "Shift_JIS file names through the test's std::filesystem";
const unsigned long kIsDirectory = ERROR_ACCESS_DENIED;  // what opening a folder gives
#else
const char kShiftJisSkip[] = "";
const unsigned long kIsDirectory = EISDIR;

// A small file system of our own in `dir`, when the host lets us mount one.
bool MountSmallDisk(const std::string& dir, const char* size) {
  fs::create_directories(dir);
  std::string options = std::string("size=") + size;
  return mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

std::function<void()> Unmount(const std::string& dir) {
  return [dir] { umount2(dir.c_str(), MNT_DETACH); };
}

bool MakeSocket(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  if (fd < 0 || path.size() >= sizeof(address.sun_path)) return false;
  std::strcpy(address.sun_path, path.c_str());
  bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  close(fd);
  return bound;
}

// A character device of our own, as the system's null (1, 3) or zero (1, 5).
bool MakeDevice(const std::string& path, unsigned minor) {
  return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

// A block device of our own: a loop device of a number no system sets up,
// never opened by the run.
bool MakeDisk(const std::string& path) {
  return mknod(path.c_str(), S_IFBLK | 0600, makedev(7, 254)) == 0;
}

// A FIFO with a reader that takes all it is given; `check` compares it.
void ReadFifo(const std::string& fifo, Row* row, const std::string& expected) {
  mkfifo(fifo.c_str(), 0600);
  auto reader = std::make_shared<int>(open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
  row->check = [reader, expected] {
    std::string got;
    char bytes[4096];
    for (ssize_t n; (n = read(*reader, bytes, sizeof(bytes))) > 0;) got.append(bytes, n);
    EXPECT_EQ(got, expected);
  };
  row->cleanup = [reader] { close(*reader); };
}
#endif

// The entry Snapshot shows for a regular file of `perms` with `bytes`.
std::string FileEntry(unsigned perms, const std::string& bytes) {
  return "file " + std::to_string(perms) + " " + bytes;
}

// A link at `link` to `target`; the row is skipped where there is none.
void Link(const std::string& target, const std::string& link, Row* row) {
  std::error_code error;
  fs::create_symlink(target, link, error);
  if (error) row->skip = "no file links on this host";
}

// A header of 4,000 long names: a keyword file of about 130 KB.
void WriteManyNames(const std::string& dir) {
  std::string many;
  for (int i = 0; i < 4000; ++i) many += "#define A_RATHER_LONG_NAME_NUMBER_" + std::to_string(i) + " 1\n";
  Write(dir, "src/many.h", many);
}

// A user and a group.
struct Owner {
  unsigned user, group;
};

// The row whose run names `keyword_file` (the file itself or a link to it)
// and so replaces `old_file`, an old keyword file of `perms`: the new one
// must have them too. With `old_owner`, the old file belongs to that user
// and group (given away by a superuser; elsewhere the row is skipped), and
// the new one must belong to `new_owner`.
Row ReplaceRow(const std::string& dir, const std::string& keyword_file, const std::string& old_file,
               unsigned perms, [[maybe_unused]] const Owner* old_owner = nullptr,
               [[maybe_unused]] Owner new_owner = {0, 0}) {
  WriteSources(dir);
  Write(dir, old_file, kOld);
  Row row{{"src", keyword_file}, {{old_file, FileEntry(perms, kGenerated)}},
          SummaryLine(2, 0, 2, keyword_file)};
#if !defined(_WIN32)
  const std::string path = dir + "/" + old_file;
  if (old_owner != nullptr) {
    if (geteuid() != 0 || chown(path.c_str(), old_owner->user, old_owner->group) != 0) {
      row.skip = "a file of another user needs a superuser";
    }
    row.check = [path, new_owner] {
      struct stat info;
      ASSERT_EQ(stat(path.c_str(), &info), 0);
      EXPECT_EQ(info.st_uid, new_owner.user) << "owner";
      EXPECT_EQ(info.st_gid, new_owner.group) << "group";
    };
  }
  chmod(path.c_str(), perms);
#else
  row.skip = kPosixOnly;
#endif
  if (keyword_file != old_file) Link(old_file, dir + "/" + keyword_file, &row);
  return row;
}

std::vector<Case> Cases() {
  return {
      {"KeywordFileIsTheBaseFile",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "same.dat", kBase);
         return Row{{"src", "same.dat", "same.dat"}, {}, SaidSame("same.dat", "same.dat")};
       }},
      {"BaseFileReadThroughTheCaseLookupIsTheKeywordFile",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "usertype.dat", kBase);
         Row row{{"src", "usertype.dat", "USERTYPE.DAT"}, {}, SaidSame("usertype.dat", "USERTYPE.DAT")};
         row.skip = kPosixOnly;  // on Windows: the same path, the first row
         return row;
       }},
      {"BaseFileLinksToTheKeywordFile",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "kw.dat", kBase);
         Row row{{"src", "kw.dat", "link.dat"}, {}, SaidSame("kw.dat", "link.dat")};
         std::error_code error;
         fs::create_symlink("kw.dat", dir + "/link.dat", error);
         if (error) row.skip = "no file links on this host";
         return row;
       }},
      {"KeywordFileInOtherCaseThanTheBase",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "usertype.dat", kBase);
         Row row{{"src", "USERTYPE.DAT", "usertype.dat"},
                 {{"USERTYPE.DAT", NewFileEntry(std::string(kGenerated) + kBaseKeywords)}}};
         row.skip = kPosixOnly;
         row.err += SummaryLine(2, 0, 2, "USERTYPE.DAT");
         return row;
       }},
      {"KeywordFileInOtherCaseThanAHeader",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "src\\A.H"}, {{"src/A.H", NewFileEntry(kGenerated)}}};
         row.skip = kPosixOnly;
         row.err += SummaryLine(2, 0, 2, "src\\A.H");
         return row;
       }},
      {"KeywordFileIsALinkToAUserFile",
       [](const std::string& dir) {
         // The file the link leads to is replaced, and the link stays.
         WriteSources(dir);
         Write(dir, "notes.txt", "my notes\r\n");
         Row row{{"src", "kw.dat"}, {{"notes.txt", NewFileEntry(kGenerated)}}};
         Link("notes.txt", dir + "/kw.dat", &row);
         row.err += SummaryLine(2, 0, 2, "kw.dat");
         return row;
       }},
      {"KeywordFileIsALinkToAFileInAnotherFolder",
       [](const std::string& dir) {
         // Built beside its target: on its own mount the file could not be
         // moved there from the link's folder.
         WriteSources(dir);
         Write(dir, "base.dat", kBase);
         Row row{{"src", "kw.dat", "base.dat"},
                 {{"other/kw.dat", NewFileEntry(std::string(kGenerated) + kBaseKeywords)}}};
#if !defined(_WIN32)
         if (!MountSmallDisk(dir + "/other", "1m")) {
           row.skip = "no tmpfs mount here";
         } else {
           Write(dir, "other/kw.dat", kOld);
           row.cleanup = Unmount(dir + "/other");
         }
#else
         Write(dir, "other/kw.dat", kOld);
#endif
         Link("other/kw.dat", dir + "/kw.dat", &row);
         row.err += SummaryLine(2, 0, 2, "kw.dat");
         return row;
       }},
      {"KeywordFileIsALinkThatLeadsNowhere",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "kw.dat"}, {}, Said(kKeywordFileNotCreated, "kw.dat", kNotFound)};
         Link("missing.dat", dir + "/kw.dat", &row);
         row.skip = kPosixOnly;  // Windows names a missing target otherwise
         return row;
       }},
      {"KeywordFileIsALinkToAFolder",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "folder/keep", "x");
         Row row{{"src", "kw.dat"}, {}, Said(kKeywordFileNotCreated, "kw.dat", kIsDirectory)};
         std::error_code error;
         fs::create_directory_symlink("folder", dir + "/kw.dat", error);
         if (error) row.skip = "no directory links on this host";
         return row;
       }},
      {"KeywordFileIsAnotherUsersLinkInASharedFolder",
       [](const std::string& dir) {
         // The kernel's rule for links in a sticky folder that all may write
         // (the shared temporary folder): only the user's own, or the
         // folder owner's, are followed.
         WriteSources(dir);
         Write(dir, "victim.dat", "precious\r\n");
         Row row{{"src", "shared/kw.dat"}, {}, Said(kKeywordFileNotCreated, "shared/kw.dat", kNoRight)};
#if !defined(_WIN32)
         fs::create_directories(dir + "/shared");
         chmod((dir + "/shared").c_str(), 01777);
         Link("../victim.dat", dir + "/shared/kw.dat", &row);
         if (geteuid() != 0 || lchown((dir + "/shared/kw.dat").c_str(), 65534, 65534) != 0) {
           row.skip = "a link of another user needs a superuser";
         }
#else
         row.skip = kPosixOnly;
#endif
         return row;
       }},
      {"KeywordFileIsTheUsersOwnLinkInASharedFolder",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "mine.dat", kOld);
         Row row{{"src", "shared/kw.dat"}, {{"mine.dat", NewFileEntry(kGenerated)}}};
#if !defined(_WIN32)
         fs::create_directories(dir + "/shared");
         chmod((dir + "/shared").c_str(), 01777);
         Link("../mine.dat", dir + "/shared/kw.dat", &row);
#else
         row.skip = kPosixOnly;
#endif
         row.err += SummaryLine(2, 0, 2, "shared/kw.dat");
         return row;
       }},
      {"KeywordFileKeepsItsMode",
       [](const std::string& dir) { return ReplaceRow(dir, "private.dat", "private.dat", 0600); }},
      {"ReadOnlyKeywordFileKeepsItsMode",
       [](const std::string& dir) {
         // Only the folder's permissions decide whether the file may be
         // replaced; the new file is as read-only as the old.
         return ReplaceRow(dir, "out.dat", "out.dat", 0444);
       }},
      {"AnotherUsersKeywordFileKeepsItsOwner",
       [](const std::string& dir) {
         const Owner nobody{65534, 65534};
         return ReplaceRow(dir, "out.dat", "out.dat", 0640, &nobody, nobody);
       }},
      {"KeywordFileOfAGroupTheRunnerIsNotIn",
       [](const std::string& dir) {
         // A user may not give a file to a group of others: the new file
         // keeps the mode, takes the runner's group, and nothing of it is said.
         const Owner nobody_in_root{65534, 0};
         Row row = ReplaceRow(dir, "out.dat", "out.dat", 0660, &nobody_in_root, Owner{65534, 65534});
         row.unprivileged = true;
         return row;
       }},
      {"KeywordFileIsALinkToAnotherUsersFile",
       [](const std::string& dir) {
         // The target's mode and owner count, not the link's.
         const Owner nobody{65534, 65534};
         return ReplaceRow(dir, "kw.dat", "theirs.dat", 0600, &nobody, nobody);
       }},
      {"KeywordFileIsALinkToACharacterDevice",
       [](const std::string& dir) {
         // A link named like the standard output's, in the test's folder, to
         // a device node of the test's own: the bytes go to the device, and
         // the link stays a link.
         WriteSources(dir);
         Write(dir, "base.dat", kBase);
         Row row{{"src", "stdout", "base.dat"}, {}};
#if !defined(_WIN32)
         if (!MakeDevice(dir + "/null", 3)) row.skip = "mknod needs a superuser";
         Link("null", dir + "/stdout", &row);
#else
         row.skip = kPosixOnly;
#endif
         row.err += SummaryLine(2, 0, 2, "stdout");
         return row;
       }},
      {"KeywordFileIsALinkToAFifoWithAReader",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "base.dat", kBase);
         Row row{{"src", "kw.dat", "base.dat"}, {}};
#if !defined(_WIN32)
         ReadFifo(dir + "/out.fifo", &row, std::string(kGenerated) + kBaseKeywords);
         Link("out.fifo", dir + "/kw.dat", &row);
#else
         row.skip = kPosixOnly;
#endif
         row.err += SummaryLine(2, 0, 2, "kw.dat");
         return row;
       }},
      {"KeywordFileIsTheProjectFile",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "src/x.dsp", "# Begin Source File\r\nSOURCE=.\\a.h\r\n");
         return Row{{"src", "src/x.dsp", "-p"}, {},
                    FillMessage(kKeywordFileIsAnInput, "src/x.dsp", "src\\x.dsp") + "\n"};
       }},
      {"KeywordFileIsTheCurrentProjectFile",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "src/x.dsp", "# Begin Source File\r\nSOURCE=.\\a.h\r\n");
         Row row{{"x.dsp", "-v"}, {},
                 FillMessage(kKeywordFileIsAnInput, "x.dsp", "x.dsp") + "\n" + kProjectAnalysisError + "\n"};
         row.working_dir = "src";
         return row;
       }},
      {"KeywordFileIsAHeaderOfTheTree",
       [](const std::string& dir) {
         WriteSources(dir);
         return Row{{"src", "src/b.h"}, {},
                    FillMessage(kKeywordFileIsAnInput, "src/b.h", "src\\b.h") + "\n"};
       }},
      {"KeywordFileIsAListedHeader",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "src/x.dsp", "# Begin Source File\r\nSOURCE=.\\a.h\r\nSOURCE=.\\b.h\r\n");
         return Row{{"src", "src/a.h", "-p"}, {},
                    ProjectReadLine("src\\x.dsp") +
                        FillMessage(kKeywordFileIsAnInput, "src/a.h", "src\\a.h") + "\n"};
       }},
      {"KeywordFileIsALinkToAHeader",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "kw.dat"}, {},
                 FillMessage(kKeywordFileIsAnInput, "kw.dat", "src\\b.h") + "\n"};
         Link("src/b.h", dir + "/kw.dat", &row);
         return row;
       }},
      {"BaseFileIsTheKeywordFileThroughAnOverlongPath",
       [](const std::string& dir) {
         // Longer than the system takes whole: still found to be the same.
         WriteSources(dir);
         Write(dir, "kw.dat", kBase);
         std::string base;
         for (int i = 0; i < 2100; ++i) base += "./";
         base += "kw.dat";
         Row row{{"src", "kw.dat", base}, {}, SaidSame("kw.dat", base)};
         row.skip = kPosixOnly;  // "\\?\\" paths, not "./" runs, go that long there
         return row;
       }},
      {"BaseFileIsAFifoWithoutAWriter",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "out.dat", "base.fifo"}, {{"out.dat", NewFileEntry(kGenerated)}},
                 FillMessage(kBaseFileNotRegular, "base.fifo") + "\n"};
#if !defined(_WIN32)
         mkfifo((dir + "/base.fifo").c_str(), 0600);
#else
         row.skip = kPosixOnly;
#endif
         row.err += SummaryLine(2, 0, 2, "out.dat");
         return row;
       }},
      {"BaseFileIsAnEndlessDevice",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "out.dat", "zero"}, {{"out.dat", NewFileEntry(kGenerated)}},
                 FillMessage(kBaseFileNotRegular, "zero") + "\n"};
#if !defined(_WIN32)
         if (!MakeDevice(dir + "/zero", 5)) row.skip = "mknod needs a superuser";
#else
         row.skip = kPosixOnly;
#endif
         row.err += SummaryLine(2, 0, 2, "out.dat");
         return row;
       }},
      {"BaseFileIsAFolder",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "base/keep", "x");
         Row row{{"src", "out.dat", "base"}, {{"out.dat", NewFileEntry(kGenerated)}},
                    Said(kBaseFileNotRead, "base", kIsDirectory)};
         row.err += SummaryLine(2, 0, 2, "out.dat");
         return row;
       }},
      {"KeywordFileIsABlockDevice",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "disk"}, {}};
#if !defined(_WIN32)
         row.err = Said(kKeywordFileNotCreated, "disk", ENOTSUP);
         if (!MakeDisk(dir + "/disk")) row.skip = "mknod needs a superuser";
#else
         row.skip = kPosixOnly;
#endif
         return row;
       }},
      {"KeywordFileIsALinkToABlockDevice",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "kw.dat"}, {}};
#if !defined(_WIN32)
         row.err = Said(kKeywordFileNotCreated, "kw.dat", ENOTSUP);
         if (!MakeDisk(dir + "/disk")) row.skip = "mknod needs a superuser";
         Link("disk", dir + "/kw.dat", &row);
#else
         row.skip = kPosixOnly;
#endif
         return row;
       }},
      {"KeywordFileIsACharacterDevice",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "null.dat", "base.dat"}, {}};
         Write(dir, "base.dat", kBase);
#if !defined(_WIN32)
         // A device of our own that takes every byte, as the system's null does.
         if (!MakeDevice(dir + "/null.dat", 3)) row.skip = "mknod needs a superuser";
#else
         row.skip = kPosixOnly;
#endif
         row.err += SummaryLine(2, 0, 2, "null.dat");
         return row;
       }},
      {"KeywordFileIsAFifoWithAReader",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "base.dat", kBase);
         Row row{{"src", "out.fifo", "base.dat"}, {}};
#if !defined(_WIN32)
         ReadFifo(dir + "/out.fifo", &row, std::string(kGenerated) + kBaseKeywords);
#else
         row.skip = kPosixOnly;
#endif
         row.err += SummaryLine(2, 0, 2, "out.fifo");
         return row;
       }},
      {"KeywordFileIsAFifoNobodyReads",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "out.fifo"}, {}};
#if !defined(_WIN32)
         mkfifo((dir + "/out.fifo").c_str(), 0600);
         row.err = Said(kKeywordFileNotCreated, "out.fifo", ENXIO);
#else
         row.skip = kPosixOnly;
#endif
         return row;
       }},
      {"KeywordFileIsASocket",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "kw.sock"}, {}};
#if !defined(_WIN32)
         if (!MakeSocket(dir + "/kw.sock")) row.skip = "no socket in the temporary directory";
         row.err = Said(kKeywordFileNotCreated, "kw.sock", ENXIO);
#else
         row.skip = kPosixOnly;
#endif
         return row;
       }},
      {"DiskFullWhileWriting",
       [](const std::string& dir) {
         WriteManyNames(dir);
         Row row{{"src", "full/kw.dat", "full/base.dat"}, {}};
#if !defined(_WIN32)
         if (!MountSmallDisk(dir + "/full", "64k")) {
           row.skip = "no tmpfs mount here";
         } else {
           Write(dir, "full/base.dat", kBase);
           Write(dir, "full/kw.dat", kOld);
           row.cleanup = Unmount(dir + "/full");
           row.err = Said(kKeywordFileNotWritten, "full/kw.dat", ENOSPC);
         }
#else
         row.skip = kPosixOnly;
#endif
         return row;
       }},
      {"FileSizeLimitWhileWriting",
       [](const std::string& dir) {
         // ulimit -f 64: the keyword file would be twice that.
         WriteManyNames(dir);
         Write(dir, "out.dat", kOld);
         Row row{{"src", "out.dat"}, {}};
         row.start.file_size_limit_kb = 64;
#if !defined(_WIN32)
         row.err = Said(kKeywordFileNotWritten, "out.dat", EFBIG);
#else
         row.skip = kPosixOnly;
#endif
         return row;
       }},
      {"FifoNamedLikeAHeaderInTheTree",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "out.dat"}, {{"out.dat", NewFileEntry(kGenerated)}}};
#if !defined(_WIN32)
         mkfifo((dir + "/src/x.h").c_str(), 0600);
#else
         row.skip = kPosixOnly;
#endif
         row.err += SummaryLine(2, 0, 2, "out.dat");
         return row;
       }},
      {"FifoListedInTheProject",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "src/x.dsp",
               "# Begin Source File\r\nSOURCE=.\\x.h\r\nSOURCE=.\\a.h\r\nSOURCE=.\\b.h\r\n");
         Row row{{"src", "out.dat", "-p"}, {{"out.dat", NewFileEntry(kGenerated)}}};
#if !defined(_WIN32)
         mkfifo((dir + "/src/x.h").c_str(), 0600);
#else
         row.skip = kPosixOnly;
#endif
         row.err = ProjectReadLine("src\\x.dsp") + SummaryLine(2, 0, 2, "out.dat");
         return row;
       }},
      {"HeaderLinkedToAnEndlessDevice",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "out.dat"}, {{"out.dat", NewFileEntry(kGenerated)}}};
#if !defined(_WIN32)
         // A zero device of the test's own, named like a header.
         if (!MakeDevice(dir + "/zero", 5)) row.skip = "mknod needs a superuser";
         Link("../zero", dir + "/src/z.h", &row);
#else
         row.skip = kPosixOnly;
#endif
         row.err += SummaryLine(2, 0, 2, "out.dat");
         return row;
       }},
      {"LinkToTheProcessTree",
       [](const std::string& dir) {
         WriteSources(dir);
         Row row{{"src", "out.dat"}, {{"out.dat", NewFileEntry(kGenerated)}}};
         std::error_code error;
         fs::create_directory_symlink("/proc", dir + "/src/proc", error);
         if (error || !fs::exists("/proc/self")) row.skip = "no /proc here";
         row.err += SummaryLine(2, 0, 2, "out.dat");
         return row;
       }},
      {"LatticeOfLinks",
       [](const std::string& dir) {
         // d1/a and d1/b lead to d2, and so on: 2^17 paths to d18.
         Write(dir, "src/d18/last.h", "#define LAST 1\n");
         Row row{{"src", "out.dat"}, {{"out.dat", NewFileEntry("LAST\r\n")}}};
         for (int level = 1; level < 18 && row.skip.empty(); ++level) {
           std::string from = dir + "/src/d" + std::to_string(level);
           std::string to = "../d" + std::to_string(level + 1);
           fs::create_directories(from);
           std::error_code error;
           fs::create_directory_symlink(to, from + "/a", error);
           if (!error) fs::create_directory_symlink(to, from + "/b", error);
           if (error) row.skip = "no directory links on this host";
         }
         row.err += SummaryLine(1, 0, 1, "out.dat");
         return row;
       }},
      {"KeywordFolderIsReadOnly",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "ro/out.dat", kOld);
         Row row{{"src", "ro/out.dat"}, {}};
         row.err = Said(kKeywordFileNotCreated, "ro/out.dat", kNoRight);
         fs::permissions(dir + "/ro", fs::perms::owner_read | fs::perms::owner_exec |
                                          fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
         row.unprivileged = true;
         return row;
       }},
      {"UnreadableBaseFile",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "base.dat", kBase);
         fs::permissions(dir + "/base.dat", fs::perms::none);
         Row row{{"src", "out.dat", "base.dat"}, {{"out.dat", NewFileEntry(kGenerated)}},
                 Said(kBaseFileNotRead, "base.dat", kNoRight)};
         row.unprivileged = true;
         row.err += SummaryLine(2, 0, 2, "out.dat");
         return row;
       }},
      {"KeywordFolderEndingInAByteThatMayLeadShiftJis",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "base.dat", kBase);
         std::string folder = kUtf8Test;
         fs::create_directories(dir + "/" + folder);
         Row row{{"src", folder + "/kw.dat", "base.dat"},
                 {{folder + "/kw.dat", NewFileEntry(std::string(kGenerated) + kBaseKeywords)}}};
         row.skip = kShiftJisSkip;
         row.err += SummaryLine(2, 0, 2, folder + "/kw.dat");
         return row;
       }},
      {"KeywordFolderEndingInAByteThatMayLeadShiftJisOnItsOwnMount",
       [](const std::string& dir) {
         // The temporary file in the parent could not be moved across.
         WriteSources(dir);
         Write(dir, "base.dat", kBase);
         std::string folder = kUtf8Test;
         Row row{{"src", folder + "/kw.dat", "base.dat"},
                 {{folder + "/kw.dat", NewFileEntry(std::string(kGenerated) + kBaseKeywords)}}};
#if !defined(_WIN32)
         if (!MountSmallDisk(dir + "/" + folder, "1m")) {
           row.skip = "no tmpfs mount here";
         } else {
           row.cleanup = Unmount(dir + "/" + folder);
         }
#else
         row.skip = kPosixOnly;
#endif
         row.err = SummaryLine(2, 0, 2, folder + "/kw.dat");
         return row;
       }},
      {"ShiftJisKeywordFileName",
       [](const std::string& dir) {
         WriteSources(dir);
         std::string name = std::string(kShiftJisTable) + ".dat";
         Row row{{"src", name}, {{name, NewFileEntry(kGenerated)}}, SummaryLine(2, 0, 2, name)};
         row.skip = kShiftJisSkip;
         return row;
       }},
      {"ShiftJisKeywordFileNameInAFolder",
       [](const std::string& dir) {
         WriteSources(dir);
         fs::create_directories(dir + "/sub");
         std::string name = std::string(kShiftJisTable) + ".dat";
         Row row{{"src", "sub\\" + name},
                 {{"sub/" + name, NewFileEntry(kGenerated)}},
                 SummaryLine(2, 0, 2, "sub\\" + name)};
         row.skip = kShiftJisSkip;
         return row;
       }},
      {"ShiftJisKeywordFolder",
       [](const std::string& dir) {
         WriteSources(dir);
         std::string folder = kShiftJisTable;
         fs::create_directories(dir + "/" + folder);
         Write(dir, "base.dat", kBase);
         Row row{{"src", folder + "\\kw.dat", "base.dat"},
                 {{folder + "/kw.dat", NewFileEntry(std::string(kGenerated) + kBaseKeywords)}},
                 SummaryLine(2, 0, 2, folder + "\\kw.dat")};
         row.skip = kShiftJisSkip;
         return row;
       }},
      {"ShiftJisKeywordFileNameInCurrentProjectMode",
       [](const std::string& dir) {
         WriteSources(dir);
         Write(dir, "src/x.dsp", "# Begin Source File\r\nSOURCE=.\\a.h\r\nSOURCE=.\\b.h\r\n");
         std::string name = std::string(kShiftJisTable) + ".dat";
         Row row{{name, "-v"}, {{"src/" + name, NewFileEntry(kGenerated)}}, SummaryLine(2, 0, 2, name)};
         row.working_dir = "src";
         row.skip = kShiftJisSkip;
         return row;
       }},
      {"ShiftJisBaseFileName",
       [](const std::string& dir) {
         WriteSources(dir);
         std::string name = std::string(kShiftJisTable) + ".dat";
         Write(dir, name, kBase);
         Row row{{"src", "out.dat", name},
                 {{"out.dat", NewFileEntry(std::string(kGenerated) + kBaseKeywords)}},
                 SummaryLine(2, 0, 2, "out.dat")};
         row.skip = kShiftJisSkip;
         return row;
       }},
  };
}

class KeywordFileSafety : public ::testing::TestWithParam<Case> {};

TEST_P(KeywordFileSafety, OnlyWhatWasNamedChanges) { safety_table::RunRow(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rows, KeywordFileSafety, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

// A tree and a base file big enough that runs take a while, and the
// keyword file a run makes of them.
std::string WriteBigTree(const std::string& dir, std::size_t base_bytes) {
  std::string generated;
  for (int i = 0; i < 200; ++i) {
    std::string name = "NAME_" + std::to_string(i);
    Write(dir, "src/d" + std::to_string(i % 10) + "/h" + std::to_string(i) + ".h",
          "#define " + name + " 1\nstruct S" + std::to_string(i) + " { int x; };\n");
  }
  std::string base;
  while (base.size() < base_bytes) base += "BASE_KEYWORD_" + std::to_string(base.size()) + "\r\n";
  Write(dir, "base.dat", base);
  testing_support::RunResult single =
      testing_support::Run(testing_support::RukcBinary(), {"src", "single.dat", "base.dat"}, dir);
  EXPECT_EQ(single.err, testing_support::PlatformStdout(SummaryLine(200, 0, 400, "single.dat")));
  generated = testing_support::ReadFile(dir + "/single.dat");
  fs::remove(dir + "/single.dat");
  return generated;
}

TEST(KeywordFileSafety, ConcurrentRunsEachLeaveAWholeResult) {
  testing_support::TempDir work;
  const std::string& dir = work.path();
  const std::string whole = WriteBigTree(dir, 2 << 20);
  ASSERT_GT(whole.size(), 2u << 20);
  std::map<std::string, std::string> expected = testing_support::Snapshot(dir);
  expected["out.dat"] = NewFileEntry(whole);
  for (int round = 0; round < 20; ++round) {
    testing_support::RunResult runs[2];
    std::thread other([&] {
      runs[1] = testing_support::Run(testing_support::RukcBinary(), {"src", "out.dat", "base.dat"}, dir,
                                     kHangSeconds);
    });
    runs[0] = testing_support::Run(testing_support::RukcBinary(), {"src", "out.dat", "base.dat"}, dir,
                                   kHangSeconds);
    other.join();
    for (const testing_support::RunResult& run : runs) {
      EXPECT_FALSE(run.timed_out);
      EXPECT_EQ(run.err, testing_support::PlatformStdout(SummaryLine(200, 0, 400, "out.dat")))
          << "round " << round;
    }
    ASSERT_EQ(testing_support::SnapshotDifference(expected, testing_support::Snapshot(dir)), "")
        << "round " << round;
  }
}

#if !defined(_WIN32)
// A run stopped at any point leaves the old keyword file or its whole
// result, never none. SIGINT, SIGTERM and SIGHUP leave no temporary file
// either; only SIGKILL, which nothing can catch, may leave one.
TEST(KeywordFileSafety, StoppedRunLeavesTheOldFileOrTheNew_PosixOnly) {
  testing_support::TempDir work;
  const std::string& dir = work.path();
  const std::string whole = WriteBigTree(dir, 20 << 20);
  std::map<std::string, std::string> before = testing_support::Snapshot(dir);
  std::map<std::string, std::string> done = before, old = before;
  done["out.dat"] = NewFileEntry(whole);
  old["out.dat"] = NewFileEntry(kOld);
  std::string program = testing_support::RukcBinary();
  std::vector<char*> argv = {&program[0], const_cast<char*>("src"), const_cast<char*>("out.dat"),
                             const_cast<char*>("base.dat"), nullptr};
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    for (int delay_ms : {1, 5, 20, 50, 100, 200, 400}) {
      SCOPED_TRACE(std::string(strsignal(signal_number)) + " after " + std::to_string(delay_ms) + " ms");
      Write(dir, "out.dat", kOld);
      pid_t child = fork();
      if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        if (chdir(dir.c_str()) != 0) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
      kill(child, signal_number);
      int status = 0;
      waitpid(child, &status, 0);
      std::map<std::string, std::string> after = testing_support::Snapshot(dir);
      if (signal_number == SIGKILL) {
        for (auto entry = after.begin(); entry != after.end();) {
          bool temporary = entry->first.rfind("RukC-", 0) == 0;
          if (temporary) fs::remove(dir + "/" + entry->first);
          entry = temporary ? after.erase(entry) : std::next(entry);
        }
      }
      EXPECT_TRUE(after == old || after == done) << testing_support::SnapshotDifference(done, after);
    }
  }
}
#endif

}  // namespace
