#include "text/word_list.h"

std::string MatchListWord(std::string_view word, std::string_view list) {
  // An item never holds a comma. Each place where the word stands in the
  // list is a match when commas or the list's ends frame it.
  if (word.empty() || word.find(',') != std::string_view::npos) return std::string();
  for (std::size_t pos = list.find(word); pos != std::string_view::npos;
       pos = list.find(word, pos + 1)) {
    std::size_t end = pos + word.size();
    if ((pos == 0 || list[pos - 1] == ',') && (end == list.size() || list[end] == ',')) {
      return std::string(word);
    }
  }
  return std::string();
}

void JoinWords(const WordList& words, std::string* out) {
  out->clear();
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out->push_back(' ');
    out->append(words[i]);
  }
}

std::string_view KeyOf(std::string_view entry, char separator) {
  std::size_t pos = entry.find(separator);
  return pos == std::string_view::npos ? entry : entry.substr(0, pos);
}
