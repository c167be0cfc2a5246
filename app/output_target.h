// The keyword file a run writes.
#ifndef RUKC_APP_OUTPUT_TARGET_H_
#define RUKC_APP_OUTPUT_TARGET_H_

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

// The old keyword file stays as it is until the new one is complete, which
// then takes its place whole, in one step: a run that fails or is stopped
// leaves the old file, nothing but the named path (or the file a link there
// leads to) is ever replaced, and no half-written keyword file is ever seen.
// Each failure is said on standard error, with the path and the system's
// reason.
class OutputTarget {
 public:
  // Takes the path, for a keyword file made through `files` (which must
  // outlive it), and the kinds of keyword it holds (RunValues::kinds; 0:
  // every kind); nothing is touched yet.
  OutputTarget(platform::FileSystem& files, std::string output_path, unsigned kinds);

  const std::string& outputPath() const { return output_path_; }
  // The classes of record whose keywords the file holds, a mask of
  // RecordClass bits: macros and types ("-d"), functions ("-f"), methods
  // ("-m"), and variables only when all three kinds are chosen.
  unsigned classes() const { return classes_; }

  // True when there is a path; false, said on standard error, when there
  // is none at all.
  bool RequirePath();

  // Starts the new keyword file. False, said, when it cannot be created;
  // error_code() then tells the system's code.
  bool Open();
  unsigned long error_code() const { return error_code_; }
  // Appends to the open keyword file; a failure is said at Commit.
  void Write(std::string_view bytes);
  // The open keyword file; null before Open.
  platform::StagedOutput* file() { return file_.get(); }
  // The file that Commit replaces, when one is there: no input of the run
  // may be it.
  platform::FileId replaces() const;

  // Puts the keyword file in place. False, said, when a write failed or it
  // cannot be moved: then the old keyword file stays as it was and no
  // temporary file is left.
  bool Commit();

 private:
  platform::FileSystem& files_;
  std::string output_path_;
  unsigned classes_;
  std::unique_ptr<platform::StagedOutput> file_;
  unsigned long error_code_ = 0;
};

#endif  // RUKC_APP_OUTPUT_TARGET_H_
