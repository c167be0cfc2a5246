// Appending the base keyword file to the generated keyword file.
#ifndef RUKC_APP_BASE_FILE_APPEND_H_
#define RUKC_APP_BASE_FILE_APPEND_H_

#include <string>

#include "platform/file_system.h"

// Appends the lines of `base_file` without their "/" comments (a "/" drops
// the rest of its line and its line end) to the keyword file being written.
// False, said on standard error with the system's reason, when the base
// file cannot be opened or read, or is no regular file (a FIFO, device or
// folder, never waited on); the keyword file then holds the generated
// keywords alone.
// Read through `files`, which says the failures too.
bool AppendBaseFile(platform::FileSystem& files, platform::StagedOutput* keyword_file,
                    const std::string& base_file);

#endif  // RUKC_APP_BASE_FILE_APPEND_H_
