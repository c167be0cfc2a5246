#include "reader/conditional_check.h"

#include <string_view>

#include "reader/my_file.h"
#include "text/char_tests.h"
#include "text/literal_scan.h"

bool CheckConditionalBlocks(const std::string& path) {
  CMyFile reader;
  if (!reader.Open(path)) return false;

  std::string_view text;
  LineKind kind = LineKind::Code;
  bool in_block = false;
  int saved_balance = 0;
  int balance = 0;
  while (reader.ReadLine(&text, &kind)) {
    if (kind != LineKind::Code) continue;
    // Only the first "#endif" after an opening line is looked for, so a
    // nested block is checked against the outer opening line.
    if (in_block) {
      if (FindLeading(text, "#endif") == 1) {
        if (balance != saved_balance) return false;
        in_block = false;
      }
    } else if (FindLeading(text, "#if") == 1) {
      in_block = true;
      saved_balance = balance;
    }
    balance += BraceBalance(text);
  }
  return true;
}
