// NameMap: the line on which each token of the declaration being collected
// was first met, so that the records made after its analysis can carry the
// line of each declared name.
#ifndef RUKC_PARSER_NAME_MAP_H_
#define RUKC_PARSER_NAME_MAP_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class NameMap {
 public:

  // Stores `value` under `key` unless the key is present; the first value
  // stored is kept until Clear. True when it was stored.
  bool Add(std::string_view key, std::string_view value);

  // The value of `key`, or null on a miss; valid until the next Add or Clear.
  const std::string* Find(std::string_view key) const;

  void Clear();

 private:
  // Most declarations have a few tokens, looked through one by one; past
  // this many the keys are indexed.
  static constexpr std::size_t kLinearLimit = 16;

  // A key is a range of keys_; its value one of values_.
  struct Entry {
    // Built in place: a temporary would be stored in pieces and loaded
    // whole, which stalls the store forwarding on every token.
    Entry(std::size_t start, std::uint32_t size, std::uint32_t value_index)
        : key_start(start), key_size(size), value(value_index) {}
    std::size_t key_start;
    std::uint32_t key_size;
    std::uint32_t value;
  };
  std::string_view KeyAt(const Entry& entry) const {
    return std::string_view(keys_.data() + entry.key_start, entry.key_size);
  }
  // The position of `key` among the entries; entries_.size() when absent.
  std::size_t IndexOf(std::string_view key) const;
  // The slot of `key` in the index: the one of its entry, or the empty one
  // where it would go.
  std::size_t SlotOf(std::string_view key) const;
  void Index(std::size_t entry);

  // Everything is kept in a few buffers that Clear empties without freeing,
  // so collecting a token seldom allocates. The tokens of one line share
  // their value: a value equal to the last one stored is not stored again.
  std::string keys_;
  std::vector<Entry> entries_;
  std::vector<std::string> values_;  // [0, values_used_) in use
  std::size_t values_used_ = 0;
  // Open addressing once there are more than kLinearLimit entries: entry
  // position plus one, 0 for an empty slot; a power of two in size, at most
  // half full.
  std::vector<std::uint32_t> slots_;
  bool indexed_ = false;
};

#endif  // RUKC_PARSER_NAME_MAP_H_
