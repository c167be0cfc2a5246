#include "app/base_file_append.h"

#include <memory>

#include "discovery/path_split.h"
#include "platform/file.h"
#include "platform/file_system.h"

namespace {

constexpr std::size_t kCopyChunk = 64 * 1024;

// Copies `base` to the end of `out`, leaving out every "/" comment with the
// line end that closes it, so a commented line joins the next one.
bool AppendWithoutComments(platform::File* base, platform::File* out) {
  std::string chunk;
  bool in_comment = false;
  for (int c = base->GetChar(); c != platform::File::kEndOfFile; c = base->GetChar()) {
    if (in_comment) {
      if (c == '\n') in_comment = false;
    } else if (c == '/') {
      in_comment = true;
    } else {
      chunk.push_back(static_cast<char>(c));
    }
    if (chunk.size() >= kCopyChunk) {
      if (!out->Write(chunk)) return false;
      chunk.clear();
    }
  }
  return out->Write(chunk);
}

// Builds the result in `temp`; false when a file cannot be opened or written.
bool BuildAppended(const std::string& keyword_file, const std::string& base_file,
                   const std::string& temp) {
  if (!CopyFileBytes(keyword_file, temp)) return false;
  std::unique_ptr<platform::File> base = platform::File::Open(base_file, "rt");
  if (base == nullptr) return false;
  std::unique_ptr<platform::File> out = platform::File::Open(temp, "at+");
  if (out == nullptr) return false;
  bool written = AppendWithoutComments(base.get(), out.get());
  return out->Close() && written;
}

}  // namespace

bool CopyFileBytes(const std::string& source, const std::string& destination) {
  std::unique_ptr<platform::File> in = platform::File::Open(source, "rb");
  if (in == nullptr) return false;
  std::unique_ptr<platform::File> out = platform::File::Open(destination, "wb");
  if (out == nullptr) return false;
  std::string chunk;
  bool written = true;
  for (int c = in->GetChar(); c != platform::File::kEndOfFile; c = in->GetChar()) {
    chunk.push_back(static_cast<char>(c));
    if (chunk.size() >= kCopyChunk) {
      written = written && out->Write(chunk);
      chunk.clear();
    }
  }
  written = written && out->Write(chunk);
  return out->Close() && written;
}

bool AppendBaseFile(const std::string& keyword_file, const std::string& base_file) {
  // The temporary file lies beside the keyword file, so the final rename
  // stays within one file system and the working directory is never written.
  PathParts parts = SplitPath(keyword_file);
  std::string temp;
  if (!platform::CreateUniqueFile(parts.drive + parts.directory, &temp)) return false;
  if (BuildAppended(keyword_file, base_file, temp) && platform::ReplaceFile(temp, keyword_file)) {
    return true;
  }
  platform::RemoveFile(temp);
  return false;
}
