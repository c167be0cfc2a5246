// NameMap: the line on which each token of the declaration being collected
// was first met, so that the records made after its analysis can carry the
// line of each declared name.
#ifndef RUKC_PARSER_NAME_MAP_H_
#define RUKC_PARSER_NAME_MAP_H_

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class NameMap {
 public:
  NameMap() = default;
  virtual ~NameMap() = default;

  // Stores `value` under `key` unless the key is present; the first value
  // stored is kept until Clear. True when it was stored.
  bool Add(std::string_view key, std::string_view value);

  // Copies the value of `key` into `value` and returns true; on a miss
  // leaves `value` as it was and returns false.
  bool Find(std::string_view key, std::string* value) const;
  // The value of `key`, or null on a miss; valid until the next Add or Clear.
  const std::string* Find(std::string_view key) const;

  void Clear();

 private:
  // Most declarations have a few tokens, looked through one by one; past
  // this many the keys are indexed.
  static constexpr std::size_t kLinearLimit = 16;

  struct Entry {
    std::string key, value;
  };
  // The position of `key` among the entries in use; size_ when absent.
  std::size_t IndexOf(std::string_view key) const;

  // Entries [0, size_) are in use; Clear keeps the strings of all of them
  // for the next declaration, so collecting a token seldom allocates. A
  // deque never moves its entries, so the index may point into their keys.
  std::deque<Entry> entries_;
  std::size_t size_ = 0;
  std::vector<std::string_view> keys_;  // the keys in use, side by side for the search
  std::unordered_map<std::string_view, std::size_t> index_;
};

#endif  // RUKC_PARSER_NAME_MAP_H_
