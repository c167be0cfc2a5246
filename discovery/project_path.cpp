#include "discovery/project_path.h"

#include "text/shift_jis.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string ParentDirectoryText(std::string_view directory) {
  // A user on POSIX types "work/proj" or, from tab completion, "work/proj/";
  // both have the parent "work".
  std::size_t cut = std::string_view::npos;
  std::size_t run_start = std::string_view::npos;
  for (std::size_t i = 0; i < directory.size(); ++i) {
    if (IsSeparator(directory[i])) {
      if (run_start == std::string_view::npos) run_start = i;
      continue;
    }
    if (run_start != std::string_view::npos) {
      cut = run_start;
      run_start = std::string_view::npos;
    }
    // The second byte of a double-byte character may be 0x5C ("\").
    if (IsLeadByte(directory[i]) && i + 1 < directory.size()) ++i;
  }
  return std::string(cut == std::string_view::npos ? directory : directory.substr(0, cut));
}

bool IsAbsolutePathText(std::string_view value) {
  if (!value.empty() && IsSeparator(value[0])) return true;
  return value.size() >= 2 && value[1] == ':' && IsAsciiLetter(value[0]);
}

std::string ProjectEntryPath(std::string_view directory, std::string_view value) {
  if (value.substr(0, 2) == "..") {
    return ParentDirectoryText(directory) + std::string(value.substr(2));
  }
  if (value.substr(0, 1) == ".") return std::string(directory) + std::string(value.substr(1));
  if (IsAbsolutePathText(value)) return std::string(value);
  // A bare relative entry (src\a.h) is relative to the project file, not to
  // the working directory the tool happens to run in.
  return std::string(directory) + "\\" + std::string(value);
}
