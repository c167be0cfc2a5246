// The keyword file's names, each once in the whole run: of the keywords a
// run writes, a name written before, from any header, is not written
// again, so the file holds the run's names in the order they first came.
#ifndef RUKC_APP_UNIQUE_KEYWORDS_H_
#define RUKC_APP_UNIQUE_KEYWORDS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "app/output_target.h"
#include "text/name_set.h"

class UniqueKeywords {
 public:
  // Writes to `target`, which must outlive it.
  explicit UniqueKeywords(OutputTarget* target) : target_(target) {}

  // Takes keywords, each followed by a line feed, and writes those not
  // written before. The bytes may come in pieces cut anywhere (what waited
  // in the scratch store comes back so): a name cut off at the end of one
  // piece goes on in the next. Keywords come in order, from the calling
  // thread of the run only.
  void Write(std::string_view keywords);

  // The names written so far.
  std::uint64_t written() const { return written_count_; }

 private:
  OutputTarget* target_;
  NameSet written_;
  std::string partial_;  // the start of a name cut off by the last piece
  std::string new_ones_;
  std::uint64_t written_count_ = 0;
};

#endif  // RUKC_APP_UNIQUE_KEYWORDS_H_
