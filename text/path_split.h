// Splitting a path into drive, directory, name and extension, as the
// Windows C runtime's _splitpath does, double-byte characters taken whole:
// a lead byte and a byte that may follow it are one character (a 0x5C
// second byte is no separator); a lead byte before any other byte is a
// byte of its own.
#ifndef RUKC_TEXT_PATH_SPLIT_H_
#define RUKC_TEXT_PATH_SPLIT_H_

#include <string>
#include <string_view>

struct PathParts {
  std::string drive;      // "C:" or empty
  std::string directory;  // up to and including the last "\" or "/", or empty
  std::string name;       // the file name before its extension
  std::string extension;  // from the last "." of the file name, dot included, or empty
};

// Splits `path`. The parts are held whole, however long the path is.
PathParts SplitPath(std::string_view path);

#endif  // RUKC_TEXT_PATH_SPLIT_H_
