/*
 * Each stream's bytes move from a memory string to recorded pieces in a store, and delivery
 * replays the pieces before the memory tail. A piece is just a position and size, so DeliverTo
 * needs the store that PutInto filled.
 */
#include "ordered/held_output.h"

#include <algorithm>

#include "text/room_for_one.h"

std::size_t HeldOutput::MemorySize() const {
  std::size_t size = 0;
  for (const std::string& bytes : bytes_) size += bytes.size();
  return size;
}

bool HeldOutput::empty() const {
  for (OutputStream s : kOutputStreams) {
    if (!bytes_[s].empty() || !stored_[s].empty()) return false;
  }
  return true;
}

bool HeldOutput::stored() const {
  for (const auto& pieces : stored_) {
    if (!pieces.empty()) return true;
  }
  return false;
}

bool HeldOutput::PutInto(HeldStore* store, std::size_t least, std::size_t* moved) {
  for (OutputStream s : kOutputStreams) {
    std::string& bytes = bytes_[s];
    // Empty streams are skipped even when `least` is 0, so no zero-size piece is recorded.
    if (bytes.empty() || bytes.size() < least) continue;
    // Room for the piece first: the bytes are never in the store unrecorded.
    MakeRoomForOne(&stored_[s]);
    std::uint64_t where = 0;
    // Streams moved earlier in the loop stay moved and counted, even on failure.
    if (store == nullptr || !store->Put(bytes, &where)) return false;
    stored_[s].push_back({where, bytes.size()});
    *moved += bytes.size();
    // The swap frees the capacity, which clear() may keep.
    std::string().swap(bytes);
  }
  return true;
}

bool HeldOutput::DeliverTo(
    HeldStore* store, const std::function<void(OutputStream, std::string_view)>& deliver) const {
  std::string buffer;
  for (OutputStream s : kOutputStreams) {
    for (const StoredPiece& piece : stored_[s]) {
      // The step is the size just read: a piece of 2.5 times kStorePiece takes three reads, the
      // last one half size.
      for (std::size_t done = 0; done < piece.size; done += buffer.size()) {
        buffer.resize(std::min(kStorePiece, piece.size - done));
        std::string loss;
        if (store == nullptr || !store->Get(piece.where + done, &buffer[0], buffer.size(), &loss)) {
          if (!loss.empty()) deliver(OutputStream::kErrors, loss);
          return false;
        }
        deliver(s, buffer);
      }
    }
    if (!bytes_[s].empty()) deliver(s, bytes_[s]);
  }
  return true;
}

void HeldOutput::Clear() {
  for (std::string& bytes : bytes_) std::string().swap(bytes);
  for (auto& pieces : stored_) std::vector<StoredPiece>().swap(pieces);
}
