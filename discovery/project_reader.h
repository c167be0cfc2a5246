// Reading the source entries of a Visual Studio project file.
#ifndef RUKC_DISCOVERY_PROJECT_READER_H_
#define RUKC_DISCOVERY_PROJECT_READER_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "discovery/project_line_rules.h"
#include "platform/file_system.h"
#include "reader/source_file.h"
#include "text/file_kind.h"

// Project files are looked for by format: "dsp" first, then "vcproj", then
// "vcxproj"; the first format found is the one read.

// Why no project file was read: `path` names the project file that could
// not be read, with the system's `reason`; an empty path means none was
// found (the reason then tells why the folder could not be searched, if
// that was it).
struct ProjectError {
  std::string path;
  std::string reason;
};

// The project file a folder's run read, and the other project files the
// folder holds (their names, in the order they were looked for), which
// were not read.
struct ProjectFound {
  std::string path;
  std::vector<std::string> others;
};

// All through `files`, the entries with the kind their names give.

// Project mode: finds the project file in `directory`, turns its entries
// into paths based on that directory (see ProjectEntryPath) and appends
// those whose extension is in the comma-separated `extensions` (null or
// empty: none passes). False when no project file is found, it cannot be
// opened or read to its end, or `extensions` is given but names no
// extension; `error`, when given, then says which. `found`, when given,
// tells the project file read and the others. With `keep`, only the
// entries of the kinds it takes are held: a project of millions of C
// sources costs nothing to a run that reads headers only.
bool ReadProjectSources(platform::FileSystem& files, const std::string& directory,
                        const std::string* extensions, std::vector<SourcePath>* result,
                        ProjectError* error = nullptr, ProjectFound* found = nullptr,
                        const std::function<bool(FileKind kind)>& keep = nullptr);

// The same for the project file `project` itself, read by the rules of
// `format`, its entries relative to the folder it lies in.
bool ReadProjectFile(platform::FileSystem& files, const std::string& project,
                     ProjectFormat format, const std::string* extensions,
                     std::vector<SourcePath>* result, ProjectError* error = nullptr,
                     const std::function<bool(FileKind kind)>& keep = nullptr);

// The format a project file's name gives: its extension "dsp", "vcproj" or
// "vcxproj", letter case ignored. False for any other name.
bool ProjectFormatOfName(std::string_view path, ProjectFormat* format);

// Current-directory project mode: appends every entry of the project file
// of the current working directory as written. False when there is none or
// it cannot be read; `error`, when given, then says which. `project`, when
// given, is set to the name of the project file read.
bool ReadCurrentProject(platform::FileSystem& files, std::vector<SourcePath>* result,
                        ProjectError* error = nullptr, std::string* project = nullptr);

// Sets `out` to directory + "\" + the name of the first project file of
// `format` in `directory`. False with the empty text when there is none,
// with the system's reason in `err` when the folder cannot be searched.
bool FindProjectFile(platform::FileSystem& files, const std::string& directory,
                     ProjectFormat format, std::string* out, std::string* err = nullptr);

// Sets `out` to the bare name of the project file with `extension` in the
// current working directory: the second match when there are two or more.
bool FindCurrentProjectFile(platform::FileSystem& files, const std::string& extension,
                            std::string* out, std::string* err = nullptr);

#endif  // RUKC_DISCOVERY_PROJECT_READER_H_
