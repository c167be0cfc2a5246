// FileSystem: everything a run reaches outside itself, through one
// interface: the files it reads, the folders it lists, the keyword file it
// builds, the scratch space it spills to, and standard output and error.
// HostFileSystem() is the real one of the platform; tests hand the core one
// of their own (in memory, able to fail any call at any point).
//
// Paths are the core's texts joined with "\"; the host maps them to its
// own form (on POSIX "/" and a look-up that ignores the case of a-z where
// the path does not exist as written, see host_files.h). A listing gives
// each entry's path in the host's form too, which an open takes as it is.
// Errors come back as values: false or null, with the system's reason in
// the `err` text; nothing is left in errno for later.
#ifndef RUKC_PLATFORM_FILE_SYSTEM_H_
#define RUKC_PLATFORM_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console_text.h"

namespace platform {

// A file's identity: device and inode, or volume and file index.
struct FileId {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool known = false;

  bool SameFileAs(const FileId& other) const {
    return known && other.known && volume == other.volume && index == other.index;
  }
};

struct DirEntry {
  std::string name;
  bool is_directory = false;
  // The entry's path in the host's form, where the folder's text does not
  // map to it plainly; empty where an open finds it by that mapping.
  std::string host_path;
};

// The directories one walk has entered. Each is entered once, however many
// links lead to it, so links back up the tree or into one another end and
// every file is listed once.
class DirectoryWalk {
 public:
  // True the first time the directory with this identity is met.
  bool Enter(std::uint64_t volume, std::uint64_t index) {
    return entered_.emplace(volume, index).second;
  }

 private:
  std::set<std::pair<std::uint64_t, std::uint64_t>> entered_;
};

// A regular file open for reading its raw bytes (a source file).
class InputFile {
 public:
  virtual ~InputFile() = default;
  // The size the system gave when the file was opened, and its identity.
  virtual std::uint64_t size() const = 0;
  virtual FileId id() const = 0;
  // The next bytes, up to `max`, into `out`: at least one until the end,
  // where it gives 0. A read error gives 0 too and is kept (read_error).
  virtual std::size_t Read(char* out, std::size_t max) = 0;
  // The reason of the first read that failed; empty while none did.
  virtual const std::string& read_error() const = 0;
  // Back to the first byte, for another pass; false when it cannot.
  virtual bool Rewind() = 0;
};

// Every byte of `file` from where it stands to its end (which may have
// moved since it was opened). False, with the reason in `err`, on a read
// error.
bool ReadAll(InputFile* file, std::string* bytes, std::string* err);

// A regular file open for reading in the text mode of the Windows C
// runtime: a CR LF pair reads as one LF (a lone CR stays), 0x1A ends the
// input (a project file, a base keyword file).
class TextInput {
 public:
  static constexpr int kEndOfFile = -1;
  virtual ~TextInput() = default;
  // The next byte (0..255), or kEndOfFile at the end of the input or after
  // a failed read.
  virtual int GetChar() = 0;
  // True when a read failed before the end, with its reason in `reason`.
  virtual bool ReadFailed(std::string* reason) const = 0;
};

// The keyword file while it is written: built out of sight and put at its
// path in one step at Commit, so that nothing there changes before (see
// staged_file.h for the host's way). Text mode: each LF is written CR LF.
class StagedOutput {
 public:
  // What was not committed is gone.
  virtual ~StagedOutput() = default;
  // The file Commit replaces, where a regular one is there.
  virtual FileId replaces() const = 0;
  // Writes bytes. After a failure nothing more is written; Close says it.
  virtual void Write(std::string_view bytes) = 0;
  // The bytes written so far (line ends as written out), and the way back
  // to such a point; TruncateTo is false where the file cannot go back (a
  // device or FIFO).
  virtual std::uint64_t BytesWritten() const = 0;
  virtual bool TruncateTo(std::uint64_t size) = 0;
  // Writes out what waits, puts a file that takes the path on the disk, and
  // closes; false, with the first failure's reason, when a write, the
  // flush, that sync or the close failed.
  virtual bool Close(std::string* err) = 0;
  // After a good Close: the file takes its path, replacing what is there.
  // False, with the reason, when it cannot; nothing is left behind.
  virtual bool Commit(std::string* err) = 0;
};

// Space for bytes a run reads back before it ends, that nobody else sees
// and nothing leaves behind. Used from several threads at once.
class ScratchSpace {
 public:
  virtual ~ScratchSpace() = default;
  // Keeps `bytes` after all kept so far and gives where they start. False,
  // with the reason, when they could not all be kept.
  virtual bool Append(std::string_view bytes, std::uint64_t* offset, std::string* err) = 0;
  // The `size` bytes at `offset` into `out`; false, with the reason, when
  // they cannot be read back.
  virtual bool ReadAt(std::uint64_t offset, char* out, std::size_t size, std::string* err) = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Reading. A reading takes regular files only (and links to them): a
  // directory, FIFO, device or socket is refused, without waiting on it.
  // `host_path`, when not empty, is the path a listing gave (DirEntry).
  virtual std::unique_ptr<InputFile> OpenInput(const std::string& path,
                                               const std::string& host_path,
                                               std::string* err) = 0;
  virtual std::unique_ptr<TextInput> OpenText(const std::string& path, std::string* err) = 0;
  // The entries `pattern` names: a directory text followed by "\*.*" (every
  // entry but "." and "..") or by "\*.EXT" (regular files whose name ends
  // in "." EXT, ignoring the case of a-z), in the host's order (on POSIX:
  // names with a-z folded to A-Z, ties by bytes). With a `walk`, a directory
  // it entered before gives no entry, nor does the kernel's process tree.
  // False, with the reason, when the listing cannot start.
  virtual bool FindEntries(const std::string& pattern, std::vector<DirEntry>* entries,
                           DirectoryWalk* walk, std::string* err) = 0;
  virtual bool GetCurrentDir(std::string* dir, std::string* err) = 0;
  // True when the keyword file and `input`, a file the run reads, are one
  // file: the same path as each is mapped, or the same identity of what
  // each leads to (links followed), however long the paths.
  virtual bool IsSameFile(const std::string& keyword_file, const std::string& input) = 0;
  // True when `path` leads to something that is neither a regular file nor
  // a directory (a FIFO, device or socket).
  virtual bool IsSpecialFile(const std::string& path) = 0;
  // The size of the regular file a reading of `path` (or of `host_path`,
  // when given) opens; 0 when there is none or it cannot be told.
  virtual std::uint64_t FileSizeOf(const std::string& path, const std::string& host_path) = 0;

  // Writing. The keyword file for `path`: null, with the reason in `err` and
  // the system's code in `code`, when it cannot be made (no such folder, no
  // right, a directory, socket or disk at the path, a FIFO nobody reads, a
  // link that leads nowhere, to a directory, or that the system would not
  // follow).
  virtual std::unique_ptr<StagedOutput> CreateStaged(const std::string& path, std::string* err,
                                                     unsigned long* code) = 0;
  // Scratch space in `folder`, or in the system's temporary folder when it
  // is empty; null, with the reason, when none can be made.
  virtual std::unique_ptr<ScratchSpace> CreateScratch(const std::string& folder,
                                                      std::string* err) = 0;
  // Standard output and standard error: plain bytes are the tool's own
  // text (code page 932); a ConsoleText says which pieces are the system's.
  // Standard error writes what standard output holds first.
  virtual void WriteOut(std::string_view bytes) = 0;
  virtual void WriteOut(const ConsoleText& text) = 0;
  virtual void WriteErr(std::string_view bytes) = 0;
  virtual void WriteErr(const ConsoleText& text) = 0;
};

// The platform's own file system and standard streams.
FileSystem& HostFileSystem();

}  // namespace platform

#endif  // RUKC_PLATFORM_FILE_SYSTEM_H_
