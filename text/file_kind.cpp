#include "text/file_kind.h"

#include "text/ascii_case.h"
#include "text/path_split.h"
#include "text/word_list.h"
#include "text/word_splitter.h"

namespace {

struct KindRow {
  FileKind kind;
  const char* extensions;
};

// Tested in this order; the first row that holds the extension decides.
constexpr KindRow kKindTable[] = {
    {FileKind::CSource, ".c,.cpp"},
    {FileKind::Header, ".h,.hh,.hpp,.hxx"},
};

}  // namespace

std::string MatchExtension(std::string_view extension, std::string_view list) {
  WordList pieces;
  SplitByChar(list, &pieces, ',');
  for (const std::string& piece : pieces) {
    if (EqualsIgnoringAsciiCase(extension, piece)) return std::string(extension);
  }
  return std::string();
}

FileKind GetFileKind(std::string_view path) {
  std::string extension = SplitPath(path).extension;
  if (extension.empty()) return FileKind::Other;
  for (const KindRow& row : kKindTable) {
    if (!MatchExtension(extension, row.extensions).empty()) return row.kind;
  }
  return FileKind::Other;
}
