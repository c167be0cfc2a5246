// The kind of a source path, taken from its extension alone.
#ifndef RUKC_TEXT_FILE_KIND_H_
#define RUKC_TEXT_FILE_KIND_H_

#include <cstdint>
#include <string>
#include <string_view>

enum class FileKind : std::int32_t {
  Other = 0,
  CSource = 1,        // .c .cpp
  Header = 2,         // .h: the only kind scanned for declarations
  CSharp = 3,         // .cs
  Html = 4,           // .html .htm
  Perl = 5,           // .pl
  Php = 6,            // .php
  Bitmap = 7,         // .bmp
  BasicModule = 8,    // .bas
  BasicClass = 9,     // .cls
  BasicForm = 10,     // .frm
  BasicDesigner = 11, // .dsr
};

// Returns `extension` when the comma-separated `list` holds it, ignoring the
// case of A-Z (empty items are skipped); otherwise the empty text.
std::string MatchExtension(std::string_view extension, std::string_view list);

// The kind of `path` by the extension after the last dot of its file name.
FileKind GetFileKind(std::string_view path);

#endif  // RUKC_TEXT_FILE_KIND_H_
