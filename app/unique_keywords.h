// The keyword file's names, each once in the whole run: of the keywords a
// run writes, a name written before, from any header, is not written
// again, so the file holds the run's names in the order they first came.
// The thread that reads a header hashes its names as it hands them over
// (AppendHashedKeyword), so the thread that writes them only looks them up.
#ifndef RUKC_APP_UNIQUE_KEYWORDS_H_
#define RUKC_APP_UNIQUE_KEYWORDS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/output_target.h"
#include "text/name_set.h"

// Appends `name` to `out` as UniqueKeywords takes it: the eight bytes of
// its NameSet hash, the name, a line feed.
void AppendHashedKeyword(std::string* out, std::string_view name);

class UniqueKeywords {
 public:
  // Writes to `target`, which must outlive it.
  explicit UniqueKeywords(OutputTarget* target) : target_(target) {}

  // Takes keywords as AppendHashedKeyword made them and writes those not
  // written before, each followed by a line feed. The bytes may come in
  // pieces cut anywhere (what waited in the scratch store comes back so):
  // a keyword cut off at the end of one piece goes on in the next.
  // Keywords come in order, from one thread at a time.
  void Write(std::string_view keywords);

  // The names written so far.
  std::uint64_t written() const { return written_count_; }

 private:
  struct Name {
    std::string_view name;
    std::uint64_t hash;
  };

  // Looks the names in names_ up, writes the new ones, and empties
  // names_.
  void LookUp();

  OutputTarget* target_;
  NameSet written_;
  std::string partial_;      // the start of a keyword cut off by the last piece
  std::string joined_;       // that keyword made whole by the next piece
  std::vector<Name> names_;  // names of the piece not yet looked up
  std::string new_ones_;
  std::uint64_t written_count_ = 0;
};

#endif  // RUKC_APP_UNIQUE_KEYWORDS_H_
