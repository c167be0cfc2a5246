#include "discovery/solution_reader.h"

#include <memory>

#include "discovery/project_lines.h"
#include "discovery/project_path.h"
#include "text/ascii_case.h"
#include "text/char_tests.h"
#include "text/path_split.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text between the first two double quotes of `text` from `from` on;
// `end` is set past the closing quote. False without both quotes.
bool QuotedValue(std::string_view text, std::size_t from, std::string_view* value,
                 std::size_t* end) {
  std::size_t open = text.find('"', from);
  if (open == std::string_view::npos) return false;
  std::size_t close = text.find('"', open + 1);
  if (close == std::string_view::npos) return false;
  *value = text.substr(open + 1, close - open - 1);
  *end = close + 1;
  return true;
}

bool IsProjectFilePath(std::string_view path) {
  ProjectFormat format;
  return ProjectFormatOfName(path, &format);
}

// Project("{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}") = "Name", "src\x.vcxproj", "{GUID}"
bool SlnValue(std::string_view line, std::string_view* value) {
  if (!StartsWith(line, "Project(")) return false;
  std::size_t equals = line.find(") = ", 8);
  if (equals == std::string_view::npos) return false;
  std::string_view name;
  std::size_t end = 0;
  return QuotedValue(line, equals, &name, &end) && QuotedValue(line, end, value, &end);
}

// Project: "Name"=".\x.dsp" - Package Owner=<4>
bool DswValue(std::string_view line, std::string_view* value) {
  if (!StartsWith(line, "Project: ")) return false;
  std::string_view name;
  std::size_t end = 0;
  if (!QuotedValue(line, 9, &name, &end)) return false;
  // The path's quote comes right after the "=".
  if (line.substr(end, 2) != "=\"") return false;
  return QuotedValue(line, end + 1, value, &end);
}

}  // namespace

bool SolutionFormatOfName(std::string_view path, SolutionFormat* format) {
  std::string extension = SplitPath(path).extension;
  if (EqualsIgnoringAsciiCase(extension, ".sln")) {
    *format = SolutionFormat::Sln;
    return true;
  }
  if (EqualsIgnoringAsciiCase(extension, ".dsw")) {
    *format = SolutionFormat::Dsw;
    return true;
  }
  return false;
}

bool SolutionProjectValue(SolutionFormat format, std::string_view line, std::string* value) {
  line = line.substr(0, line.find('\0'));
  std::string_view found;
  bool is_project = format == SolutionFormat::Sln ? SlnValue(line, &found) : DswValue(line, &found);
  if (!is_project || !IsProjectFilePath(found)) return false;
  value->assign(found);
  return true;
}

bool ReadSolutionProjects(platform::FileSystem& files, const std::string& solution,
                          SolutionFormat format, std::vector<std::string>* projects,
                          ProjectError* error) {
  std::string reason;
  std::unique_ptr<platform::TextInput> file = files.OpenText(solution, &reason);
  if (file == nullptr) {
    if (error != nullptr) *error = ProjectError{solution, reason};
    return false;
  }
  const std::string folder = FolderOfPath(solution);
  std::vector<std::string> listed;
  std::string line, value;
  bool first = true;
  while (ReadProjectLine(file.get(), &line)) {
    std::string_view text = line;
    if (first && StartsWith(text, kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    first = false;
    if (SolutionProjectValue(format, text, &value)) {
      listed.push_back(ProjectEntryPath(folder, value));
    }
  }
  if (file->ReadFailed(&reason)) {
    if (error != nullptr) *error = ProjectError{solution, reason};
    return false;
  }
  projects->insert(projects->end(), listed.begin(), listed.end());
  return true;
}
