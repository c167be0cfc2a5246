// The kind of a source path, taken from its extension alone.
#ifndef RUKC_TEXT_FILE_KIND_H_
#define RUKC_TEXT_FILE_KIND_H_

#include <cstdint>
#include <string>
#include <string_view>

enum class FileKind : std::int32_t {
  Other = 0,    // read by nothing
  CSource = 1,  // .c .cpp: checked in current-directory project mode
  Header = 2,   // .h .hh .hpp .hxx: checked, and scanned for declarations
};

// Returns `extension` when the comma-separated `list` holds it, ignoring the
// case of A-Z (empty items are skipped); otherwise the empty text.
std::string MatchExtension(std::string_view extension, std::string_view list);

// The kind of `path` by the extension after the last dot of its file name.
FileKind GetFileKind(std::string_view path);

#endif  // RUKC_TEXT_FILE_KIND_H_
