#include "app/base_file_append.h"

#include <memory>

#include "app/said_lines.h"
#include "text/messages.h"

namespace {

constexpr std::size_t kCopyChunk = 64 * 1024;

// Copies `base` to the end of `out`, leaving out every "/" comment with the
// line end that closes it, so a commented line joins the next one.
void AppendWithoutComments(platform::TextInput* base, platform::StagedOutput* out) {
  std::string chunk;
  bool in_comment = false;
  for (int c = base->GetChar(); c != platform::TextInput::kEndOfFile; c = base->GetChar()) {
    if (in_comment) {
      if (c == '\n') in_comment = false;
    } else if (c == '/') {
      in_comment = true;
    } else {
      chunk.push_back(static_cast<char>(c));
    }
    if (chunk.size() >= kCopyChunk) {
      out->Write(chunk);
      chunk.clear();
    }
  }
  out->Write(chunk);
}

bool SayNotRead(platform::FileSystem& files, const std::string& base_file,
                const std::string& reason) {
  files.WriteErr(SaidLine(kBaseFileNotRead, base_file, reason));
  return false;
}

}  // namespace

bool AppendBaseFile(platform::FileSystem& files, platform::StagedOutput* keyword_file,
                    const std::string& base_file) {
  // Only a regular file: a FIFO without a writer would hold up the build,
  // and a device such as an endless one would never end.
  std::string err;
  std::unique_ptr<platform::TextInput> base = files.OpenText(base_file, &err);
  if (base == nullptr) {
    if (!files.IsSpecialFile(base_file)) return SayNotRead(files, base_file, err);
    files.WriteErr(SaidLine(kBaseFileNotRegular, base_file));
    return false;
  }
  std::uint64_t generated = keyword_file->BytesWritten();
  AppendWithoutComments(base.get(), keyword_file);
  std::string reason;
  if (!base->ReadFailed(&reason)) return true;
  // Half a base file is no base file: back to the generated keywords.
  keyword_file->TruncateTo(generated);
  return SayNotRead(files, base_file, reason);
}
