#include "reader/source_file.h"

#include <memory>

#include "platform/file.h"

bool ReadSourceFile(const std::string& path, FileKind kind, SourceFile* source, std::string* err,
                    const std::function<void(std::uint64_t size)>& before_read) {
  std::unique_ptr<platform::RegularFile> file = platform::RegularFile::Open(path, err);
  if (file == nullptr) return false;
  if (before_read) before_read(file->size());
  source->path = path;
  source->kind = kind;
  return file->ReadAll(&source->bytes, err);
}
