// What an item of an ordered run writes before its turn: of each of the
// streams, the pieces it put in the held store, then the bytes still in
// memory. Order within a stream is kept: what is put in the store is always
// all the stream held in memory at the time.
#ifndef RUKC_ORDERED_HELD_OUTPUT_H_
#define RUKC_ORDERED_HELD_OUTPUT_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ordered/held_store.h"

class HeldOutput {
 public:
  void Append(OutputStream stream, std::string_view bytes) { bytes_[stream].append(bytes); }

  // The bytes held in memory.
  std::size_t MemorySize() const;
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
  struct StoredPiece {
    std::uint64_t where;
    std::size_t size;
  };
  PerStream<std::vector<StoredPiece>> stored_;
  PerStream<std::string> bytes_;
};

#endif  // RUKC_ORDERED_HELD_OUTPUT_H_
