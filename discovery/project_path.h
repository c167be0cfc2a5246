// Turning the entries of a project file into paths based on the project's
// directory. Paths stay texts: nothing is normalised or looked up.
#ifndef RUKC_DISCOVERY_PROJECT_PATH_H_
#define RUKC_DISCOVERY_PROJECT_PATH_H_

#include <string>
#include <string_view>

// The parent of `directory`: the text cut before the separator ("\" or
// "/") that precedes its last component; "." for a single name, which lies
// in the working directory; `directory` + "\.." when its last component is
// "." or ".."; a drive ("C:", "C:\") as it is. Separators at the end and
// second bytes of double-byte characters do not count.
std::string ParentDirectoryText(std::string_view directory);

// True for a drive letter and colon, or a leading "\" or "/".
bool IsAbsolutePathText(std::string_view value);

// The path of the entry `value` of a project file in `directory`:
//   "..\x" -> parent + "\x",  ".\x" -> directory + "\x" ("/" alike),
//   absolute values as written, any other value -> directory + "\" + value.
// Only a leading "." or ".." followed by a separator is a step: in ".gen\x"
// the dot is part of a name.
std::string ProjectEntryPath(std::string_view directory, std::string_view value);

#endif  // RUKC_DISCOVERY_PROJECT_PATH_H_
