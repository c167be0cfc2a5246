// The keyword file a run writes.
#ifndef RUKC_APP_OUTPUT_TARGET_H_
#define RUKC_APP_OUTPUT_TARGET_H_

#include <memory>
#include <string>
#include <string_view>

#include "platform/staged_file.h"

// The old keyword file stays as it is until the new one is complete, which
// then takes its place whole, in one step: a run that fails or is stopped
// leaves the old file, nothing but the named path (or the file a link there
// leads to) is ever replaced, and no half-written keyword file is ever seen.
// Each failure is said on standard error, with the path and the system's
// reason.
class OutputTarget {
 public:
  // Takes the path; nothing is touched yet.
  OutputTarget(std::string output_path, unsigned kind_mask);

  const std::string& outputPath() const { return output_path_; }
  // The kind options of the command line; the runs write every record.
  unsigned kindMask() const { return kind_mask_; }

  // False, said, when there is no path at all.
  bool HasPath() const;

  // Starts the new keyword file. False, said, when it cannot be created;
  // LastErrorCode() then tells why.
  bool Open();
  // Appends to the open keyword file; a failure is said at Commit.
  void Write(std::string_view bytes);
  // The open keyword file; null before Open.
  platform::StagedFile* file() { return file_.get(); }
  // The file that Commit replaces, when one is there: no input of the run
  // may be it.
  platform::FileId replaces() const;

  // Puts the keyword file in place. False, said, when a write failed or it
  // cannot be moved: then no keyword file and no temporary file is left.
  bool Commit();

 private:
  std::string output_path_;
  unsigned kind_mask_;
  std::unique_ptr<platform::StagedFile> file_;
};

#endif  // RUKC_APP_OUTPUT_TARGET_H_
