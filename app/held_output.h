// What an item of an ordered run writes before its turn: of each of the
// streams, the pieces it put in the held store, then the bytes still in
// memory. Order within a stream is kept: what is put in the store is always
// all the stream held in memory at the time.
#ifndef RUKC_APP_HELD_OUTPUT_H_
#define RUKC_APP_HELD_OUTPUT_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/held_store.h"

class HeldOutput {
 public:
  void Append(OutputStream stream, std::string_view bytes) {
    bytes_[Index(stream)].append(bytes);
  }

  // The bytes held in memory.
  std::size_t MemorySize() const {
    return bytes_[0].size() + bytes_[1].size() + bytes_[2].size();
  }
  bool empty() const;
  // Whether some of it, of any stream, is in the store.
  bool stored() const;

  // Moves the bytes of each stream that holds at least `least` of them in
  // memory to `store`, adding their number to `*moved`. False when the
  // store refused (what it did not take stays in memory).
  bool PutInto(HeldStore* store, std::size_t least, std::size_t* moved);

  // Hands everything to `deliver`, stream by stream, the stored pieces
  // first (read back from `store` through a buffer of kStorePiece). False
  // when the store lost bytes: what the store says of it goes to the errors
  // stream, and the rest is not delivered.
  bool DeliverTo(HeldStore* store,
                 const std::function<void(OutputStream, std::string_view)>& deliver) const;

  // Empties it and gives its memory back.
  void Clear();

 private:
  static constexpr int kStreams = 3;
  static int Index(OutputStream stream) { return static_cast<int>(stream); }

  struct StoredPiece {
    std::uint64_t where;
    std::size_t size;
  };
  std::vector<StoredPiece> stored_[kStreams];
  std::string bytes_[kStreams];
};

#endif  // RUKC_APP_HELD_OUTPUT_H_
