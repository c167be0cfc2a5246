#include "reader/source_file.h"

bool ReadSourceFile(const std::string& path, FileKind kind, SourceFile* source, std::string* err,
                    const std::function<void(std::uint64_t size)>& before_read,
                    std::uint64_t whole_limit) {
  std::unique_ptr<platform::RegularFile> file = platform::RegularFile::Open(path, err);
  if (file == nullptr) return false;
  source->path = path;
  source->kind = kind;
  source->id = file->id();
  source->bytes.clear();
  source->stream.reset();
  if (file->size() > whole_limit) {
    source->stream = std::move(file);
    return true;
  }
  if (before_read) before_read(file->size());
  return file->ReadAll(&source->bytes, err);
}
