#include "discovery/project_reader.h"

#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "discovery/project_line_rules.h"
#include "discovery/project_lines.h"
#include "discovery/project_path.h"
#include "text/ascii_case.h"
#include "text/file_kind.h"
#include "text/path_split.h"
#include "text/word_splitter.h"

namespace {

// The formats in the order they are looked for: the older one wins when a
// directory holds several.
constexpr ProjectFormat kFormats[] = {ProjectFormat::Dsp, ProjectFormat::Vcproj,
                                      ProjectFormat::Vcxproj};

// Hands each entry value of the project file at `path` to `take`, as it is
// read: the file's entries are never all held at once. False, said in
// `error`, when it cannot be opened, or a read fails before its end.
bool ReadEntryValues(platform::FileSystem& files, const std::string& path, ProjectFormat format,
                     const std::function<void(std::string* value)>& take, ProjectError* error) {
  std::string reason;
  std::unique_ptr<platform::TextInput> file = files.OpenText(path, &reason);
  if (file == nullptr) {
    if (error != nullptr) *error = ProjectError{path, reason};
    return false;
  }
  ProjectLineRules rules(format);
  std::string line, value;
  while (ReadProjectLine(file.get(), &line)) {
    if (rules.TakeLine(line, &value)) take(&value);
  }
  if (!file->ReadFailed(&reason)) return true;
  if (error != nullptr) *error = ProjectError{path, reason};
  return false;
}

bool HasListedExtension(const std::string& path, const WordList& extensions) {
  std::string extension = SplitPath(path).extension;
  if (extension.empty()) return false;
  return IsListedIgnoringCase(std::string_view(extension).substr(1), extensions);
}

// Nothing found: the reason, when the folder could not even be searched.
bool NotFound(const std::string& reason, ProjectError* error) {
  if (error != nullptr) *error = ProjectError{std::string(), reason};
  return false;
}

// A listed entry: no listing gave its host form.
SourcePath Listed(std::string path) {
  FileKind kind = GetFileKind(path);
  return SourcePath{std::move(path), std::string(), kind};
}

// The comma-separated `extensions` as a list; null or empty: none. False
// when it is given but names no extension.
bool WantedExtensions(const std::string* extensions, WordList* wanted) {
  return extensions == nullptr || extensions->empty() || SplitByChar(*extensions, wanted, ',');
}

// Appends the entries of the project file at `project` whose extension is
// `wanted` (and whose kind `keep` takes), as paths based on `directory`.
// They are judged as they are read, and added once the whole file is: a
// failed read adds none.
bool ReadListedEntries(platform::FileSystem& files, const std::string& project,
                       ProjectFormat format, const std::string& directory,
                       const WordList& wanted, const std::function<bool(FileKind kind)>& keep,
                       std::vector<SourcePath>* result, ProjectError* error) {
  std::vector<SourcePath> kept;
  auto take = [&](std::string* value) {
    std::string path = ProjectEntryPath(directory, *value);
    if (!HasListedExtension(path, wanted)) return;
    SourcePath entry = Listed(std::move(path));
    if (!keep || keep(entry.kind)) kept.push_back(std::move(entry));
  };
  if (!ReadEntryValues(files, project, format, take, error)) return false;
  result->insert(result->end(), std::make_move_iterator(kept.begin()),
                 std::make_move_iterator(kept.end()));
  return true;
}

// The names of the project files in `directory` but `read`, format by
// format in the order they are looked for. A folder that cannot be listed
// again holds none that can be told.
std::vector<std::string> OtherProjectFiles(platform::FileSystem& files,
                                           const std::string& directory,
                                           const std::string& read) {
  std::vector<std::string> others;
  for (ProjectFormat format : kFormats) {
    std::vector<platform::DirEntry> entries;
    if (!files.FindEntries(directory + "\\*." + ProjectFileExtension(format), &entries, nullptr,
                           nullptr)) {
      continue;
    }
    for (const platform::DirEntry& entry : entries) {
      if (directory + "\\" + entry.name != read) others.push_back(entry.name);
    }
  }
  return others;
}

}  // namespace

bool ReadProjectFile(platform::FileSystem& files, const std::string& project,
                     ProjectFormat format, const std::string* extensions,
                     std::vector<SourcePath>* result, ProjectError* error,
                     const std::function<bool(FileKind kind)>& keep) {
  WordList wanted;
  if (!WantedExtensions(extensions, &wanted)) return NotFound(std::string(), error);
  return ReadListedEntries(files, project, format, FolderOfPath(project), wanted, keep, result,
                           error);
}

bool ReadProjectSources(platform::FileSystem& files, const std::string& directory,
                        const std::string* extensions, std::vector<SourcePath>* result,
                        ProjectError* error, ProjectFound* found,
                        const std::function<bool(FileKind kind)>& keep) {
  WordList wanted;
  if (!WantedExtensions(extensions, &wanted)) return NotFound(std::string(), error);
  std::string reason;
  for (ProjectFormat format : kFormats) {
    std::string project;
    if (!FindProjectFile(files, directory, format, &project, &reason)) continue;
    // The entries are relative to the folder as the user named it.
    if (!ReadListedEntries(files, project, format, directory, wanted, keep, result, error)) {
      return false;
    }
    if (found != nullptr) {
      found->path = project;
      found->others = OtherProjectFiles(files, directory, project);
    }
    return true;
  }
  return NotFound(reason, error);
}

bool ProjectFormatOfName(std::string_view path, ProjectFormat* format) {
  std::string extension = SplitPath(path).extension;
  for (ProjectFormat candidate : kFormats) {
    if (extension.size() > 1 &&
        EqualsIgnoringAsciiCase(std::string_view(extension).substr(1),
                                ProjectFileExtension(candidate))) {
      *format = candidate;
      return true;
    }
  }
  return false;
}

bool FindProjectFile(platform::FileSystem& files, const std::string& directory,
                     ProjectFormat format, std::string* out, std::string* err) {
  out->clear();
  std::vector<platform::DirEntry> entries;
  if (!files.FindEntries(directory + "\\*." + ProjectFileExtension(format), &entries, nullptr,
                         err) ||
      entries.empty()) {
    return false;
  }
  *out = directory + "\\" + entries.front().name;
  return true;
}

bool ReadCurrentProject(platform::FileSystem& files, std::vector<SourcePath>* result,
                        ProjectError* error, std::string* project_read) {
  std::string reason;
  for (ProjectFormat format : kFormats) {
    std::string project;
    if (!FindCurrentProjectFile(files, ProjectFileExtension(format), &project, &reason)) continue;
    // Entries stay as written: they are relative to the working directory,
    // which is where the project file lies.
    std::vector<SourcePath> kept;
    auto take = [&kept](std::string* value) { kept.push_back(Listed(std::move(*value))); };
    if (!ReadEntryValues(files, project, format, take, error)) return false;
    if (project_read != nullptr) *project_read = project;
    result->insert(result->end(), std::make_move_iterator(kept.begin()),
                   std::make_move_iterator(kept.end()));
    return true;
  }
  return NotFound(reason, error);
}

bool FindCurrentProjectFile(platform::FileSystem& files, const std::string& extension,
                            std::string* out, std::string* err) {
  out->clear();
  std::string dir;
  if (!files.GetCurrentDir(&dir, err)) return false;
  std::vector<platform::DirEntry> entries;
  if (!files.FindEntries(dir + "\\*." + extension, &entries, nullptr, err) ||
      entries.empty()) {
    return false;
  }
  // The enumeration is advanced once before its name is taken: of two or
  // more project files the second one is read.
  *out = entries[entries.size() >= 2 ? 1 : 0].name;
  return true;
}
