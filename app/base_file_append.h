// Appending the base keyword file to the generated keyword file.
#ifndef RUKC_APP_BASE_FILE_APPEND_H_
#define RUKC_APP_BASE_FILE_APPEND_H_

#include <string>

// Appends the lines of `base_file` without their "/" comments (a "/" drops
// the rest of its line and its line end) to the keyword file. The result is
// built in a temporary file of the keyword file's own directory, which then
// replaces the keyword file in one rename; nothing else is touched. True
// when the keyword file was replaced; false, with the keyword file as it
// was and no temporary file left, when a file cannot be opened or written.
bool AppendBaseFile(const std::string& keyword_file, const std::string& base_file);

// Copies every byte of `source` to `destination` (created or truncated).
// False when either cannot be opened or a write fails.
bool CopyFileBytes(const std::string& source, const std::string& destination);

#endif  // RUKC_APP_BASE_FILE_APPEND_H_
