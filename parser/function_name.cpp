#include "parser/function_name.h"

#include "text/char_tests.h"
#include "text/word_list.h"
#include "text/word_splitter.h"

bool GetFunctionName(std::string_view declaration, std::string* name, Diagnostics* diagnostics) {
  if (declaration.empty()) return false;
  std::size_t paren = declaration.find('(');
  if (paren == std::string_view::npos) return false;
  std::string_view head = declaration.substr(0, paren);
  if (Contains(head, "=")) return false;

  WordList words;
  GetWord(declaration, &words, diagnostics);
  // Until a word replaces it, the candidate is the text before the "(", so
  // a text that opens with "(" names nothing.
  std::string_view candidate = head;
  bool in_template = false, in_angle = false;
  for (const std::string& word : words) {
    if (in_template && Contains(word, "<")) in_angle = true;
    // The containment tests are deliberately loose: any word holding
    // "template" or "operator" counts as that keyword.
    if (!Contains(word, "template")) {
      if (Contains(word, "operator")) return false;
      if (Contains(word, "(")) {
        name->assign(candidate);
        return true;
      }
      if (!in_angle) candidate = word;
      if (!in_template) continue;
    } else {
      in_template = true;
    }
    if (Contains(word, ">")) in_angle = false;
  }
  return false;
}
