#include "discovery/project_path.h"

#include <vector>

#include "text/ascii_case.h"
#include "text/shift_jis.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// True when `value` starts with the path step `step` ("." or ".."): the
// step alone, or followed by a separator. ".gen\g.h" is a name.
bool StartsWithStep(std::string_view value, std::string_view step) {
  return value.substr(0, step.size()) == step &&
         (value.size() == step.size() || IsSeparator(value[step.size()]));
}

}  // namespace

std::string ParentDirectoryText(std::string_view directory) {
  // A user on POSIX types "work/proj" or, from tab completion, "work/proj/";
  // both have the parent "work".
  std::size_t cut = std::string_view::npos, last = 0, end = 0;
  std::size_t run_start = std::string_view::npos;
  for (std::size_t i = 0; i < directory.size(); ++i) {
    if (IsSeparator(directory[i])) {
      if (run_start == std::string_view::npos) run_start = i;
      continue;
    }
    if (run_start != std::string_view::npos) {
      cut = run_start;
      last = i;
      run_start = std::string_view::npos;
    }
    // The second byte of a double-byte character may be 0x5C ("\"); a
    // lead byte before a byte that cannot follow it (the last byte of a
    // UTF-8 name such as "設定") stands alone.
    if (IsLeadByte(directory[i]) && i + 1 < directory.size() && IsTrailByte(directory[i + 1])) {
      ++i;
    }
    end = i + 1;
  }
  std::string_view name = directory.substr(last, end - last);
  // A step is not cut away: the parent of "." is ".\..". A drive ("C:")
  // has no parent, as the system sees it.
  if (name == "." || name == "..") return std::string(directory.substr(0, end)) + "\\..";
  if (!name.empty() && name.back() == ':') return std::string(directory);
  // A single name lies in the working directory.
  if (cut == std::string_view::npos) return ".";
  return std::string(directory.substr(0, cut));
}

std::string FolderOfPath(std::string_view path) {
  std::size_t last = std::string_view::npos;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (IsLeadByte(path[i]) && i + 1 < path.size() && IsTrailByte(path[i + 1])) {
      ++i;
    } else if (IsSeparator(path[i])) {
      last = i;
    }
  }
  bool drive = path.size() >= 2 && path[1] == ':' && IsAsciiLetter(path[0]);
  if (last == std::string_view::npos) return drive ? std::string(path.substr(0, 2)) : ".";
  // The root itself: "/" or "C:\".
  if (last == 0 || (drive && last == 2)) return std::string(path.substr(0, last + 1));
  return std::string(path.substr(0, last));
}

std::string PathIdentityText(std::string_view path) {
  // The root part (a drive, a leading separator) stays; the names after it
  // are taken one by one.
  std::string root;
  if (path.size() >= 2 && path[1] == ':' && IsAsciiLetter(path[0])) {
    root.push_back(FoldAsciiCase(path[0]));
    root.push_back(':');
    path.remove_prefix(2);
  }
  if (!path.empty() && IsSeparator(path[0])) root.push_back('\\');
  std::vector<std::string> names;
  std::string name;
  auto end_name = [&] {
    if (name == "..") {
      if (!names.empty() && names.back() != "..") {
        names.pop_back();
      } else if (root.empty()) {
        names.push_back(name);  // above a relative start: kept
      }
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    name.clear();
  };
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (IsLeadByte(path[i]) && i + 1 < path.size() && IsTrailByte(path[i + 1])) {
      name.append(path.substr(i, 2));
      ++i;
    } else if (IsSeparator(path[i])) {
      end_name();
    } else {
      name.push_back(FoldAsciiCase(path[i]));
    }
  }
  end_name();
  std::string text = root;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text.push_back('\\');
    text.append(names[i]);
  }
  return text;
}

bool IsAbsolutePathText(std::string_view value) {
  if (!value.empty() && IsSeparator(value[0])) return true;
  return value.size() >= 2 && value[1] == ':' && IsAsciiLetter(value[0]);
}

std::string ProjectEntryPath(std::string_view directory, std::string_view value) {
  if (StartsWithStep(value, "..")) {
    return ParentDirectoryText(directory) + std::string(value.substr(2));
  }
  if (StartsWithStep(value, ".")) return std::string(directory) + std::string(value.substr(1));
  if (IsAbsolutePathText(value)) return std::string(value);
  // A bare relative entry (src\a.h), or one whose name begins with a dot
  // (.gen\g.h), is relative to the project file, not to the working
  // directory the tool happens to run in.
  return std::string(directory) + "\\" + std::string(value);
}
