// Appending the base keyword file to the generated keyword file.
#ifndef RUKC_APP_BASE_FILE_APPEND_H_
#define RUKC_APP_BASE_FILE_APPEND_H_

#include <string>

// Appends the lines of `base_file` without their "/" comments to the
// keyword file. True when the keyword file was replaced by the result.
bool AppendBaseFile(const std::string& keyword_file, const std::string& base_file);

#endif  // RUKC_APP_BASE_FILE_APPEND_H_
