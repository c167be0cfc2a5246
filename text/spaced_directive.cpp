#include "text/spaced_directive.h"

#include "text/char_tests.h"

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string_view CloseDirectiveGap(std::string_view line, std::string* closed) {
  std::size_t hash = SkipBlanks(line, 0);
  if (hash >= line.size() || line[hash] != '#') return line;
  std::size_t word = SkipBlanks(line, hash + 1);
  if (word == hash + 1 || word >= line.size() || !IsLetter(line[word])) return line;
  closed->assign(line.substr(0, hash + 1));
  closed->append(line.substr(word));
  return *closed;
}
