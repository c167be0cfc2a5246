#include "app/output_target.h"

#include "app/said_lines.h"
#include "text/messages.h"
#include "text/record_list.h"

namespace {

unsigned ClassesOf(unsigned kinds) {
  constexpr unsigned kAllKinds = 7;
  if (kinds == 0) kinds = kAllKinds;
  unsigned classes = 0;
  if (kinds & 1) classes |= static_cast<unsigned>(RecordClass::kMacroOrType);
  if (kinds & 2) classes |= static_cast<unsigned>(RecordClass::kFunction);
  if (kinds & 4) classes |= static_cast<unsigned>(RecordClass::kMethod);
  if ((kinds & kAllKinds) == kAllKinds) classes |= static_cast<unsigned>(RecordClass::kVariable);
  return classes;
}

}  // namespace

OutputTarget::OutputTarget(platform::FileSystem& files, std::string output_path, unsigned kinds)
    : files_(files), output_path_(std::move(output_path)), classes_(ClassesOf(kinds)) {}

bool OutputTarget::RequirePath() {
  if (!output_path_.empty()) return true;
  files_.WriteErr(std::string(kNoKeywordFilePath) + "\n");
  return false;
}

bool OutputTarget::Open() {
  std::string err;
  file_ = files_.CreateStaged(output_path_, &err, &error_code_);
  if (file_ != nullptr) return true;
  if (RequirePath()) files_.WriteErr(ConsoleLine(kKeywordFileNotCreated, output_path_, err));
  return false;
}

platform::FileId OutputTarget::replaces() const {
  return file_ != nullptr ? file_->replaces() : platform::FileId();
}

void OutputTarget::Write(std::string_view bytes) {
  if (file_ != nullptr) file_->Write(bytes);
}

bool OutputTarget::Commit() {
  if (file_ == nullptr) return false;
  std::string err;
  bool closed = file_->Close(&err);
  if (!closed) {
    files_.WriteErr(ConsoleLine(kKeywordFileNotWritten, output_path_, err));
  } else if (!file_->Commit(&err)) {
    files_.WriteErr(ConsoleLine(kKeywordFileNotMoved, output_path_, err));
    closed = false;
  }
  file_.reset();
  return closed;
}
