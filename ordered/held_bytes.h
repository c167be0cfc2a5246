// The account of the bytes an ordered run holds in memory for items not yet
// delivered: what items wrote before their turn, what they reserved (a
// source file's bytes), and what the item at the turn handed over and the
// calling thread has not yet delivered. Each change has its name; the
// account never goes below zero (checked in the sanitizer builds). Used
// from every thread of the run at once.
#ifndef RUKC_ORDERED_HELD_BYTES_H_
#define RUKC_ORDERED_HELD_BYTES_H_

#include <atomic>
#include <cstddef>

#include "ordered/invariant.h"

class HeldBytes {
 public:
  // An item holds `bytes` more: written before its turn, reserved, or
  // handed over at its turn. Gives the account after.
  std::size_t Hold(std::size_t bytes) { return bytes_.fetch_add(bytes) + bytes; }
  // Held bytes that went to the store.
  void Stored(std::size_t bytes) { Take(bytes); }
  // Handed-over bytes that the calling thread delivered.
  void Delivered(std::size_t bytes) { Take(bytes); }
  // Reserved bytes given back.
  void Released(std::size_t bytes) { Take(bytes); }
  // Held bytes of an item whose output is thrown away (the run stopped).
  void Dropped(std::size_t bytes) { Take(bytes); }

  std::size_t now() const { return bytes_.load(); }

 private:
  void Take(std::size_t bytes) {
    std::size_t before = bytes_.fetch_sub(bytes);
    ORDERED_INVARIANT(before >= bytes);
    static_cast<void>(before);
  }

  std::atomic<std::size_t> bytes_{0};
};

#endif  // RUKC_ORDERED_HELD_BYTES_H_
