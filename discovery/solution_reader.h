// Reading the projects a Visual Studio solution lists: a .sln file
// (Visual Studio 2002 and later; UTF-8 with or without a byte order mark,
// or code page 932) or a .dsw workspace (VC6).
#ifndef RUKC_DISCOVERY_SOLUTION_READER_H_
#define RUKC_DISCOVERY_SOLUTION_READER_H_

#include <string>
#include <string_view>
#include <vector>

#include "discovery/project_reader.h"
#include "platform/file_system.h"

enum class SolutionFormat {
  Sln,  // Project("{TYPE}") = "Name", "path\x.vcxproj", "{GUID}"
  Dsw,  // Project: "Name"=".\path\x.dsp" - Package Owner=<4>
};

// The format a solution file's name gives: its extension "sln" or "dsw",
// letter case ignored. False for any other name.
bool SolutionFormatOfName(std::string_view path, SolutionFormat* format);

// The project path a line of a solution gives, as written (the second
// quoted value of a .sln project line, the quoted value after "=" of a
// .dsw one); false for any other line. Only a path that ends in ".dsp",
// ".vcproj" or ".vcxproj" (letter case ignored) is given: solution
// folders, C# and other projects, web sites are passed over.
bool SolutionProjectValue(SolutionFormat format, std::string_view line, std::string* value);

// Appends to `projects` the paths of the C/C++ projects the solution file
// `solution` lists, in the order listed, each relative to the solution's
// folder (see ProjectEntryPath). Nothing else of the file is read. False,
// said in `error`, when it cannot be opened or read to its end.
bool ReadSolutionProjects(platform::FileSystem& files, const std::string& solution,
                          SolutionFormat format, std::vector<std::string>* projects,
                          ProjectError* error);

#endif  // RUKC_DISCOVERY_SOLUTION_READER_H_
