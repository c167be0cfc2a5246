// The keyword file a run writes.
#ifndef RUKC_APP_OUTPUT_TARGET_H_
#define RUKC_APP_OUTPUT_TARGET_H_

#include <string>

class OutputTarget {
 public:
  // Takes the path and deletes the file at it (never a directory), so the
  // old keyword file is gone whatever the run's result.
  OutputTarget(std::string output_path, unsigned kind_mask);

  const std::string& outputPath() const { return output_path_; }
  // The kind options of the command line; the runs write every record.
  unsigned kindMask() const { return kind_mask_; }

 private:
  std::string output_path_;
  unsigned kind_mask_;
};

#endif  // RUKC_APP_OUTPUT_TARGET_H_
