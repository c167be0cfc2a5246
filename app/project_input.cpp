#include "app/project_input.h"

#include <unordered_set>
#include <utility>

#include "app/said_lines.h"
#include "app/source_reading.h"
#include "discovery/project_path.h"
#include "discovery/solution_reader.h"
#include "text/messages.h"

namespace {

// A run of these reads the headers alone: no other entry is held.
bool IsReadByTheRun(FileKind kind) { return IsRead(kind, Reading::kHeaders); }

// The line that says which project file was read, naming the others the
// folder holds, which were not.
void SayProjectRead(platform::FileSystem& files, const ProjectFound& found) {
  if (found.others.empty()) {
    files.WriteErr(ConsoleLine(kProjectFileRead, found.path));
    return;
  }
  std::string others;
  for (const std::string& name : found.others) {
    if (!others.empty()) others += ", ";
    others += name;
  }
  files.WriteErr(ConsoleLine(kProjectFileReadOfSeveral, found.path, others));
}

// Reads the project file `project`, its format by its name, into `entries`;
// false, said on standard error, when it cannot be read.
bool ReadNamedProject(platform::FileSystem& files, const std::string& project,
                      const std::string& extensions, std::vector<SourcePath>* entries) {
  ProjectFormat format = ProjectFormat::Vcxproj;
  ProjectFormatOfName(project, &format);
  ProjectError error;
  if (ReadProjectFile(files, project, format, &extensions, entries, &error, IsReadByTheRun)) {
    return true;
  }
  SayProjectError(files, error, project);
  return false;
}

bool ListSolution(platform::FileSystem& files, const OutputTarget& output,
                  const std::string& solution, const std::string& extensions,
                  std::vector<SourcePath>* listed) {
  SolutionFormat format = SolutionFormat::Sln;
  SolutionFormatOfName(solution, &format);
  std::vector<std::string> projects;
  ProjectError error;
  if (!ReadSolutionProjects(files, solution, format, &projects, &error)) {
    files.WriteErr(ConsoleLine(kSolutionFileNotRead, error.path, error.reason));
    return false;
  }
  if (!ProjectIsNotTheKeywordFile(files, output, solution)) return false;
  std::unordered_set<std::string> seen;
  bool any_read = false;
  for (const std::string& project : projects) {
    std::vector<SourcePath> entries;
    // One project that cannot be read is said; the others are read.
    if (!ReadNamedProject(files, project, extensions, &entries)) continue;
    if (!ProjectIsNotTheKeywordFile(files, output, project)) return false;
    files.WriteErr(ConsoleLine(kProjectFileRead, project));
    any_read = true;
    for (SourcePath& entry : entries) {
      if (seen.insert(PathIdentityText(entry.path)).second) listed->push_back(std::move(entry));
    }
  }
  if (any_read) return true;
  files.WriteErr(ConsoleLine(kNoProjectOfSolutionRead, solution));
  return false;
}

}  // namespace

TargetForm TargetFormOf(platform::FileSystem& files, const std::string& target) {
  ProjectFormat project_format;
  SolutionFormat solution_format;
  TargetForm form = TargetForm::kFolder;
  if (ProjectFormatOfName(target, &project_format)) {
    form = TargetForm::kProjectFile;
  } else if (SolutionFormatOfName(target, &solution_format)) {
    form = TargetForm::kSolution;
  } else {
    return TargetForm::kFolder;
  }
  // A folder that can be listed is a folder, whatever its name.
  std::vector<platform::DirEntry> entries;
  if (files.FindEntries(target + "\\*.*", &entries, nullptr, nullptr)) return TargetForm::kFolder;
  return form;
}

bool ListFolderProject(platform::FileSystem& files, const OutputTarget& output,
                       const std::string& folder, const std::string& extensions,
                       std::vector<SourcePath>* listed, std::string* read_from) {
  ProjectError error;
  ProjectFound found;
  if (!ReadProjectSources(files, folder, &extensions, listed, &error, &found, IsReadByTheRun)) {
    SayProjectError(files, error, folder);
    return false;
  }
  *read_from = found.path;
  if (!ProjectIsNotTheKeywordFile(files, output, found.path)) return false;
  SayProjectRead(files, found);
  return true;
}

bool ListNamedTarget(platform::FileSystem& files, const OutputTarget& output, TargetForm form,
                     const std::string& target, const std::string& extensions,
                     std::vector<SourcePath>* listed) {
  if (form == TargetForm::kSolution) return ListSolution(files, output, target, extensions, listed);
  if (!ReadNamedProject(files, target, extensions, listed)) return false;
  if (!ProjectIsNotTheKeywordFile(files, output, target)) return false;
  files.WriteErr(ConsoleLine(kProjectFileRead, target));
  return true;
}

void SayProjectError(platform::FileSystem& files, const ProjectError& error,
                     const std::string& dir) {
  if (!error.path.empty()) {
    files.WriteErr(ConsoleLine(kProjectFileNotRead, error.path, error.reason));
  } else if (!error.reason.empty()) {
    files.WriteErr(ConsoleLine(kProjectFolderNotSearched, dir, error.reason));
  } else {
    files.WriteErr(ConsoleLine(kProjectFileNotFound, dir));
  }
}

bool ProjectIsNotTheKeywordFile(platform::FileSystem& files, const OutputTarget& target,
                                const std::string& project) {
  if (!files.IsSameFile(target.outputPath(), project)) return true;
  files.WriteErr(ConsoleLine(kKeywordFileIsAnInput, target.outputPath(), project));
  return false;
}
