// Space outside memory for the output of an ordered run that waits for its
// turn, and the three streams that output is made of.
#ifndef RUKC_APP_HELD_STORE_H_
#define RUKC_APP_HELD_STORE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The streams an item writes to: the diagnostics of standard output, the
// keywords, and the failures said on standard error.
enum class OutputStream { kMessages, kKeywords, kErrors };

// Output goes into the held store in pieces of about this size.
inline constexpr std::size_t kStorePiece = 64 * 1024;

// Where output that waits for its turn goes (a scratch file): bytes put
// there come back at their item's turn. Used from several threads at once.
class HeldStore {
 public:
  virtual ~HeldStore() = default;
  // Keeps `bytes`; `where` is what Get takes back. False when it could not.
  virtual bool Put(std::string_view bytes, std::uint64_t* where) = 0;
  // The `size` bytes kept at `where`, into `out`; false when they are lost,
  // with what to say of it on the item's stream of errors in `*loss` (the
  // store says nothing itself: its item's turn is the place).
  virtual bool Get(std::uint64_t where, char* out, std::size_t size, std::string* loss) = 0;
};

#endif  // RUKC_APP_HELD_STORE_H_
