#include "app/output_target.h"

#include "platform/file_system.h"

OutputTarget::OutputTarget(std::string output_path, unsigned kind_mask)
    : output_path_(std::move(output_path)), kind_mask_(kind_mask) {
  if (!output_path_.empty()) platform::RemoveFile(output_path_);
}
