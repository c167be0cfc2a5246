// One source file as a run reads it: from disk once, its kind told once
// from its name. A small file is held whole; a larger one is read in blocks
// as the passes go through it, the conditional block check and the
// declaration scan side by side, so that both see the same bytes and the
// file is never held whole.
#ifndef RUKC_READER_SOURCE_FILE_H_
#define RUKC_READER_SOURCE_FILE_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "text/file_kind.h"

struct SourceFile {
  std::string path;
  FileKind kind = FileKind::Other;
  std::string bytes;  // the whole file as it is on disk, when held whole
  // A larger file, open for reading in blocks of `block_size` bytes; null
  // when held whole.
  std::unique_ptr<platform::InputFile> stream;
  std::size_t block_size = 64 * 1024;
  // The file's identity on disk, as it was opened.
  platform::FileId id;

  bool whole() const { return stream == nullptr; }
};

// Files up to this size are read whole at once.
inline constexpr std::uint64_t kWholeFileLimit = 256 * 1024;

// Where a source is and what it is, as discovery found it: the path as the
// core writes it (for its messages), the host's form of it when a listing
// gave one (for the open), and the kind its name gives.
struct SourcePath {
  std::string path;
  std::string host_path;
  FileKind kind = FileKind::Other;
};

// Reads the regular file `where` names through `files` (a FIFO, device or
// socket is refused without waiting on it): whole when it holds at most
// `whole_limit` bytes, else opened for reading in blocks. `before_read`,
// when given, is told the size of a file read whole before its bytes are
// read, so that a caller can make room for them. False, with the system's
// reason in `err`, when it cannot be opened or read.
bool ReadSourceFile(platform::FileSystem& files, const SourcePath& where, SourceFile* source,
                    std::string* err,
                    const std::function<void(std::uint64_t size)>& before_read = nullptr,
                    std::uint64_t whole_limit = kWholeFileLimit);

#endif  // RUKC_READER_SOURCE_FILE_H_
