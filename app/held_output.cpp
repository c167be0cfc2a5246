#include "app/held_output.h"

#include <algorithm>

#include "text/room_for_one.h"

bool HeldOutput::empty() const {
  for (int s = 0; s < kStreams; ++s) {
    if (!bytes_[s].empty() || !stored_[s].empty()) return false;
  }
  return true;
}

bool HeldOutput::stored() const {
  for (int s = 0; s < kStreams; ++s) {
    if (!stored_[s].empty()) return true;
  }
  return false;
}

bool HeldOutput::PutInto(HeldStore* store, std::size_t least, std::size_t* moved) {
  for (int s = 0; s < kStreams; ++s) {
    std::string& bytes = bytes_[s];
    if (bytes.empty() || bytes.size() < least) continue;
    // Room for the piece first: the bytes are never in the store unrecorded.
    MakeRoomForOne(&stored_[s]);
    std::uint64_t where = 0;
    if (store == nullptr || !store->Put(bytes, &where)) return false;
    stored_[s].push_back({where, bytes.size()});
    *moved += bytes.size();
    std::string().swap(bytes);
  }
  return true;
}

bool HeldOutput::DeliverTo(
    HeldStore* store, const std::function<void(OutputStream, std::string_view)>& deliver) const {
  std::string buffer;
  for (int s = 0; s < kStreams; ++s) {
    auto stream = static_cast<OutputStream>(s);
    for (const StoredPiece& piece : stored_[s]) {
      for (std::size_t done = 0; done < piece.size; done += buffer.size()) {
        buffer.resize(std::min(kStorePiece, piece.size - done));
        std::string loss;
        if (store == nullptr || !store->Get(piece.where + done, &buffer[0], buffer.size(), &loss)) {
          if (!loss.empty()) deliver(OutputStream::kErrors, loss);
          return false;
        }
        deliver(stream, buffer);
      }
    }
    if (!bytes_[s].empty()) deliver(stream, bytes_[s]);
  }
  return true;
}

void HeldOutput::Clear() {
  for (int s = 0; s < kStreams; ++s) {
    std::string().swap(bytes_[s]);
    std::vector<StoredPiece>().swap(stored_[s]);
  }
}
