// The project files a run reads its sources from: the one found in the
// target folder (-p), a project file named as the target, or the projects
// a solution named as the target lists. Each project file read is said on
// standard error, and so is each that cannot be.
#ifndef RUKC_APP_PROJECT_INPUT_H_
#define RUKC_APP_PROJECT_INPUT_H_

#include <string>
#include <vector>

#include "app/output_target.h"
#include "discovery/project_reader.h"
#include "platform/file_system.h"
#include "reader/source_file.h"

// What the target names, by its name: a project file ("dsp", "vcproj",
// "vcxproj"), a solution ("sln", "dsw"; letter case ignored), or else a
// folder. A folder with such a name is a folder.
enum class TargetForm { kFolder, kProjectFile, kSolution };
TargetForm TargetFormOf(platform::FileSystem& files, const std::string& target);

// Appends the headers (and the other entries `extensions` takes, of the
// kinds a headers-only run reads) that the project file of `folder`, a
// project file `target` or a solution `target` lists, and sets `read_from`
// to what the run read them from. A header listed by several projects of
// a solution is listed once, the first time. False, said, when the run
// must fail: the project file or solution cannot be read or is the keyword
// file, or none of the solution's projects can be read.
bool ListFolderProject(platform::FileSystem& files, const OutputTarget& output,
                       const std::string& folder, const std::string& extensions,
                       std::vector<SourcePath>* listed, std::string* read_from);
bool ListNamedTarget(platform::FileSystem& files, const OutputTarget& output, TargetForm form,
                     const std::string& target, const std::string& extensions,
                     std::vector<SourcePath>* listed);

// Why no project file was read, said on standard error (`dir` is the folder
// searched).
void SayProjectError(platform::FileSystem& files, const ProjectError& error,
                     const std::string& dir);

// False, said, when the project file read is the keyword file, which the
// run would replace.
bool ProjectIsNotTheKeywordFile(platform::FileSystem& files, const OutputTarget& target,
                                const std::string& project);

#endif  // RUKC_APP_PROJECT_INPUT_H_
