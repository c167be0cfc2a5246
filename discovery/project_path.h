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

// The folder the file `path` lies in: the text before its last separator
// ("\" or "/"; a second byte of a double-byte character does not count),
// that separator kept for a file at a root ("/x.dsp", "C:\x.dsp"); "."
// for a bare name; the drive for "C:x.dsp".
std::string FolderOfPath(std::string_view path);

// A text that is the same for two paths of one file as the projects of a
// solution write them: "\" and "/" alike, "." steps dropped, a ".." step
// taking the name before it away, a-z folded to A-Z (not the second byte
// of a double-byte character), as Windows finds files. Links are not
// looked at.
std::string PathIdentityText(std::string_view path);

// True for a drive letter and colon, or a leading "\" or "/".
bool IsAbsolutePathText(std::string_view value);

// The path of the entry `value` of a project file in `directory`:
//   "..\x" -> parent + "\x",  ".\x" -> directory + "\x" ("/" alike),
//   absolute values as written, any other value -> directory + "\" + value.
// Only a leading "." or ".." followed by a separator is a step: in ".gen\x"
// the dot is part of a name.
std::string ProjectEntryPath(std::string_view directory, std::string_view value);

#endif  // RUKC_DISCOVERY_PROJECT_PATH_H_
