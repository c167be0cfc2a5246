#include "text/path_split.h"

#include "text/char_tests.h"
#include "text/shift_jis.h"

PathParts SplitPath(std::string_view path) {
  std::size_t end = path.find('\0');
  if (end != std::string_view::npos) path = path.substr(0, end);
  PathParts parts;
  if (path.size() >= 2 && path[1] == ':') {
    parts.drive = std::string(path.substr(0, 2));
    path.remove_prefix(2);
  }
  std::size_t last_separator = kNoPosition;
  std::size_t last_dot = kNoPosition;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // A pair's second byte is never a separator or a dot, but only a byte
    // that can follow a lead byte makes a pair: in "z\x95.h", or a UTF-8
    // name, the lead byte stands alone and the dot after it counts.
    if (IsLeadByte(path[i]) && i + 1 < path.size() && IsTrailByte(path[i + 1])) {
      ++i;
      continue;
    }
    if (path[i] == '\\' || path[i] == '/') {
      last_separator = i;
      last_dot = kNoPosition;
    } else if (path[i] == '.') {
      last_dot = i;
    }
  }
  std::size_t name_start = last_separator == kNoPosition ? 0 : last_separator + 1;
  parts.directory = std::string(path.substr(0, name_start));
  if (last_dot == kNoPosition) {
    parts.name = std::string(path.substr(name_start));
  } else {
    parts.name = std::string(path.substr(name_start, last_dot - name_start));
    parts.extension = std::string(path.substr(last_dot));
  }
  return parts;
}
