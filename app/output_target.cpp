#include "app/output_target.h"

#include "platform/console.h"
#include "platform/file.h"
#include "text/message_text.h"
#include "text/messages.h"

OutputTarget::OutputTarget(std::string output_path, unsigned kind_mask)
    : output_path_(std::move(output_path)), kind_mask_(kind_mask) {}

bool OutputTarget::HasPath() const {
  if (!output_path_.empty()) return true;
  platform::WriteErr(std::string(kNoKeywordFilePath) + "\n");
  return false;
}

bool OutputTarget::Open() {
  std::string err;
  file_ = platform::StagedFile::Create(output_path_, &err);
  if (file_ != nullptr) return true;
  unsigned long code = platform::LastErrorCode();
  if (HasPath()) platform::WriteErr(FillMessage(kKeywordFileNotCreated, output_path_, err) + "\n");
  platform::SetLastErrorCode(code);  // for the caller's own message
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
    platform::WriteErr(FillMessage(kKeywordFileNotWritten, output_path_, err) + "\n");
  } else if (!file_->Commit(&err)) {
    platform::WriteErr(FillMessage(kKeywordFileNotMoved, output_path_, err) + "\n");
    closed = false;
  }
  file_.reset();
  return closed;
}
