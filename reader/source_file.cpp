#include "reader/source_file.h"

bool ReadSourceFile(platform::FileSystem& files, const SourcePath& where, SourceFile* source,
                    std::string* err, const std::function<void(std::uint64_t size)>& before_read,
                    std::uint64_t whole_limit) {
  std::unique_ptr<platform::InputFile> file = files.OpenInput(where.path, where.host_path, err);
  if (file == nullptr) return false;
  source->path = where.path;
  source->kind = where.kind;
  source->id = file->id();
  source->bytes.clear();
  source->stream.reset();
  if (file->size() > whole_limit) {
    source->stream = std::move(file);
    return true;
  }
  if (before_read) before_read(file->size());
  return platform::ReadAll(file.get(), &source->bytes, err);
}
