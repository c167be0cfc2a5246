#include "app/pending_messages.h"

void PendingMessages::Report(std::string_view message) {
  if (kept_) return out_->Write(OutputStream::kMessages, message);
  if (dropped_) return;
  held_.Append(OutputStream::kMessages, message);
  in_memory_ += message.size();
  out_->Reserve(message.size());
  if (in_memory_ >= kStorePiece) PutAway();
}

void PendingMessages::Keep() {
  if (kept_ || dropped_) return;
  kept_ = true;
  lost_ = !held_.DeliverTo(store_, [this](OutputStream stream, std::string_view bytes) {
    out_->Write(stream, bytes);
  });
  Forget();
}

void PendingMessages::Drop() {
  if (kept_ || dropped_) return;
  dropped_ = true;
  Forget();
}

void PendingMessages::PutAway() {
  if (no_store_) return;
  if (store_ == nullptr) store_ = out_->Store();
  std::size_t moved = 0;
  if (store_ == nullptr || !held_.PutInto(store_, 1, &moved)) no_store_ = true;
  in_memory_ -= moved;
  out_->Release(moved);
}

void PendingMessages::Forget() {
  out_->Release(in_memory_);
  in_memory_ = 0;
  held_.Clear();
}
