// NameMap: the line on which each token of the declaration being collected
// was first met, so that the records made after its analysis can carry the
// line of each declared name.
#ifndef RUKC_PARSER_NAME_MAP_H_
#define RUKC_PARSER_NAME_MAP_H_

#include <functional>
#include <map>
#include <string>
#include <string_view>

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

  void Clear() { entries_.clear(); }

 private:
  // Ordered byte-wise and case-sensitively; std::less<> so that a lookup
  // needs no copy of the key.
  std::map<std::string, std::string, std::less<>> entries_;
};

#endif  // RUKC_PARSER_NAME_MAP_H_
