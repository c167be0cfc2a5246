#include "text/word_list.h"

std::string MatchListWord(std::string_view word, std::string_view list) {
  if (word.empty()) return std::string();
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string_view::npos) comma = list.size();
    std::string_view item = list.substr(start, comma - start);
    if (!item.empty() && item == word) return std::string(word);
    start = comma + 1;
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

bool HasKey(const WordList& list, std::string_view key, char separator) {
  for (const std::string& entry : list) {
    if (KeyOf(entry, separator) == key) return true;
  }
  return false;
}
