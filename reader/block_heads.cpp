#include "reader/block_heads.h"

#include "text/char_tests.h"

namespace {

bool IsNameByte(char c) {
  return c == '_' || c == ':' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9');
}

std::size_t LinkageHeadEnd(std::string_view line, std::size_t first) {
  constexpr std::string_view kExtern = "extern";
  if (line.substr(first, kExtern.size()) != kExtern) return kNoPosition;
  std::size_t pos = SkipBlanks(line, first + kExtern.size());
  if (pos >= line.size() || line[pos] != '"') return kNoPosition;
  std::size_t close = line.find_first_of("\"\\\n", pos + 1);
  if (close == std::string_view::npos || line[close] != '"') return kNoPosition;
  return SkipBlanks(line, close + 1);
}

std::size_t NamespaceHeadEnd(std::string_view line, std::size_t first) {
  constexpr std::string_view kNamespace = "namespace";
  if (line.substr(first, kNamespace.size()) != kNamespace) return kNoPosition;
  std::size_t word_end = first + kNamespace.size();
  std::size_t pos = SkipBlanks(line, word_end);
  // A name needs a blank before it: "namespaces" is another word.
  if (pos > word_end && StartsAsName(line.substr(pos))) {
    while (pos < line.size() && IsNameByte(line[pos])) ++pos;
    pos = SkipBlanks(line, pos);
  } else if (pos == word_end && pos < line.size() && IsNameByte(line[pos])) {
    return kNoPosition;
  }
  return pos;
}

}  // namespace

std::size_t BlockHeadEnd(std::string_view line, std::size_t first) {
  std::size_t end = LinkageHeadEnd(line, first);
  return end != kNoPosition ? end : NamespaceHeadEnd(line, first);
}

bool IsHeadAlone(std::string_view line, std::size_t head_end) {
  return head_end != kNoPosition && (head_end == line.size() || line.substr(head_end) == "\n");
}

bool OpensHeadedBlock(std::string_view line, std::size_t first, std::size_t head_end,
                      bool after_head) {
  if (head_end != kNoPosition && head_end < line.size() && line[head_end] == '{') return true;
  return after_head && first < line.size() && line[first] == '{';
}
