// One source file as a run reads it: from disk once, whole, its kind told
// once from its name. The check and the scans each read it with a reader of
// their own over these same bytes.
#ifndef RUKC_READER_SOURCE_FILE_H_
#define RUKC_READER_SOURCE_FILE_H_

#include <cstdint>
#include <functional>
#include <string>

#include "text/file_kind.h"

struct SourceFile {
  std::string path;
  FileKind kind = FileKind::Other;
  std::string bytes;  // the file as it is on disk: no line ends translated
};

// Reads the regular file at `path` (a FIFO, device or socket is refused
// without waiting on it). `kind` is the kind its name gives. `before_read`,
// when given, is told the file's size before its bytes are read, so that a
// caller can make room for them. False, with the system's reason in `err`,
// when it cannot be opened or read.
bool ReadSourceFile(const std::string& path, FileKind kind, SourceFile* source, std::string* err,
                    const std::function<void(std::uint64_t size)>& before_read = nullptr);

// The same with the kind from the name.
inline bool ReadSourceFile(const std::string& path, SourceFile* source, std::string* err) {
  return ReadSourceFile(path, GetFileKind(path), source, err);
}

#endif  // RUKC_READER_SOURCE_FILE_H_
