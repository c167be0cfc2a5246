// Ordered lists of texts and the operations on them: comma lists, joining
// and the key of an entry.
#ifndef RUKC_TEXT_WORD_LIST_H_
#define RUKC_TEXT_WORD_LIST_H_

#include <string>
#include <string_view>
#include <vector>

// An ordered list of texts that owns its entries: source lists, token lists,
// entry lists.
using WordList = std::vector<std::string>;

// Returns `word` when it equals one of the comma-separated items of `list`
// byte for byte (case matters, blanks are not trimmed, empty items are
// ignored); otherwise the empty text. An empty word is never found.
std::string MatchListWord(std::string_view word, std::string_view list);

// Sets `out` to the entries in order with one space between each two.
void JoinWords(const WordList& words, std::string* out);

// The part of `entry` before its first `separator` (the whole entry without one).
std::string_view KeyOf(std::string_view entry, char separator);

#endif  // RUKC_TEXT_WORD_LIST_H_
