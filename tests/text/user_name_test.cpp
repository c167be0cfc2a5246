#include "text/user_name.h"

#include <gtest/gtest.h>

#include <string>

TEST(IsUserName, IdentifiersThatAreNoKeyword) {
  struct Case {
    std::string keyword;
    bool written;
  } cases[] = {
      {"Foo", true},
      {"_x1", true},
      {"CMainFrame", true},
      {"\xb1\xb2\xb3", true},        // half-width katakana
      {"m_\x95\xcf\x90\x94", true},  // bytes above 0x7F
      {"x86_64", true},
      {"INT", true},                 // keywords are matched with their case
      {"Int64", true},
      {"__int128", true},            // not a keyword of either list
      {"", false},
      {"0", false},
      {"98", false},
      {"1st", false},
      {"~CFoo", false},
      {"operator==", false},
      {"{", false},
      {"*", false},
      {";", false},
      {"a-b", false},
      {"a b", false},
      {"a.b", false},
      {"\"s\"", false},
      {"if", false},
      {"void", false},
      {"int", false},
      {"class", false},
      {"return", false},
      {"alignas", false},
      {"xor_eq", false},
      {"char16_t", false},
      {"thread_local", false},
      {"__int64", false},
      {"__declspec", false},
      {"__try", false},
      {"__int8", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsUserName(c.keyword), c.written) << c.keyword;
}
