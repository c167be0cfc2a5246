#include "text/word_splitter.h"

#include <gtest/gtest.h>

#include <string>

#include "text/diagnostics.h"

namespace {

// The view form, taking every word.
void SplitAll(std::string_view text, WordViews* words, std::string_view delimiters,
              Diagnostics* diagnostics) {
  struct TakeAll final : WordTaker {
    bool Take(std::size_t) override { return true; }
  } all;
  SplitWordsInto(text, words, delimiters, diagnostics, &all);
}

}  // namespace

TEST(GetWord, SplitsLikeTheScannersExpect) {
  struct Case {
    std::string text;
    WordList words;
  } cases[] = {
      {"int a=b->c;", {"int", "a", "=", "b", "-", ">", "c", ";"}},
      {"CFoo::Bar(int x)\n", {"CFoo::Bar", "(", "int", "x", ")"}},
      {"s = L\"a b\" + x", {"s", "=", "L\"a b\"", "+", "x"}},
      {"\"a\"\"b\"", {"\"a\"", "\"b\""}},
      {"c = '(';", {"c", "=", "'('", ";"}},
      // A double-byte character outside literals vanishes and joins its neighbours.
      {"a\x95\x5c" "b c", {"ab", "c"}},
      // ... but stays inside a double-quoted literal, its 0x5C byte no escape.
      {"x = \"\x95\x5c\" y", {"x", "=", "\"\x95\x5c\"", "y"}},
      {"#define M(a) \\\n", {"#define", "M", "(", "a", ")", "\\\n"}},
      {"x\\\n", {"x\\\n"}},
      {"", {}},
      {" \t  ", {}},
      {"\tvirtual  void Draw ( CDC* pDC ) const;\n",
       {"virtual", "void", "Draw", "(", "CDC", "*", "pDC", ")", "const", ";"}},
      {"a\nb", {"a"}},                       // a line feed ends the text
      {"a \xff b", {"a"}},                   // so does 0xFF
      {"~CFoo(); x.y ? z : w", {"~CFoo", "(", ")", ";", "x.y", "?", "z", ":", "w"}},
      {"a\\ b", {"a\\ b"}},                  // an escaped blank stays in the word
      {"\"open", {"\"open"}},                // an unfinished literal is kept
      // Several words that leave bytes out, in one text.
      {"a\x95\x5c" "b c\x88\x9f" "d\x88\x9f" "e f", {"ab", "cde", "f"}},

      // A zero byte ends the text wherever it comes.
      {std::string("ab\0cd", 5), {"ab"}},
      {std::string("x \"a\0b\"", 7), {"x", "\"a"}},
      {std::string("a\\\0b", 4), {"a\\"}},
      {std::string("a\x95\0b", 4), {"a"}},
      {std::string("f(\0)", 4), {"f", "("}},
  };
  DiagnosticsText diagnostics;
  WordViews views;
  for (const Case& c : cases) {
    WordList words = {"stale"};
    GetWord(c.text, &words, &diagnostics);
    EXPECT_EQ(words, c.words) << "text: " << c.text;
    // The view form gives the same words, each still valid after the split.
    SplitAll(c.text, &views, WordDelimiters, &diagnostics);
    WordList viewed;
    for (std::size_t i = 0; i < views.size(); ++i) viewed.emplace_back(views[i]);
    EXPECT_EQ(viewed, c.words) << "text: " << c.text;
  }
  EXPECT_EQ(diagnostics.text(), "");
}

TEST(GetWordX, RefusesTextsOver255Bytes) {
  WordList words;
  std::string fits(254, 'a');
  fits += "\n";
  DiagnosticsText fitting;
  GetWordX(fits, &words, WordDelimiters, &fitting);
  EXPECT_EQ(fitting.text(), "");
  EXPECT_EQ(words.size(), 1u);

  std::string too_long(255, 'b');
  too_long += "\n";
  DiagnosticsText refused;
  GetWordX(too_long, &words, WordDelimiters, &refused);
  EXPECT_EQ(refused.text(), "GetWordX length over=256\n" + too_long + "\n");
  EXPECT_TRUE(words.empty());

  // The length is the text's up to a zero byte: a long text cut short by
  // one fits, and one still too long is reported up to it.
  DiagnosticsText cut;
  GetWordX(std::string(10, 'c') + '\0' + too_long, &words, WordDelimiters, &cut);
  EXPECT_EQ(cut.text(), "");
  EXPECT_EQ(words, WordList{std::string(10, 'c')});
  DiagnosticsText cut_too_long;
  GetWordX(too_long + '\0' + "x", &words, WordDelimiters, &cut_too_long);
  EXPECT_EQ(cut_too_long.text(), refused.text());
  EXPECT_TRUE(words.empty());

  WordViews views;
  SplitAll("x y", &views, WordDelimiters, &refused);
  DiagnosticsText refused_views;
  SplitAll(too_long, &views, WordDelimiters, &refused_views);
  EXPECT_EQ(refused_views.text(), refused.text());
  EXPECT_TRUE(views.empty());
}

// A word is plain when only plain bytes went into it: never a delimiter, a
// literal or an escape; a double-byte character left out takes nothing in.
TEST(SplitWords, MarksPlainWords) {
  WordViews words;
  DiagnosticsText diagnostics;
  SplitAll("int a_1(x) \"s\" 'c' b\\n a\x95\x5c" "b", &words, WordDelimiters, &diagnostics);
  std::string marks;
  for (std::size_t i = 0; i < words.size(); ++i) {
    marks += std::string(words[i]) + (words.plain(i) ? "+ " : "- ");
  }
  EXPECT_EQ(marks, "int+ a_1+ (- x+ )- \"s\"- 'c'- b\\n- ab+ ");
}

TEST(GetWordX, UsesTheGivenDelimiters) {
  WordList words;
  DiagnosticsText diagnostics;
  GetWordX("a:b,c", &words, ":", &diagnostics);
  EXPECT_EQ(words, (WordList{"a", ":", "b,c"}));
  // A blank or a line feed as a delimiter only separates: it is no word,
  // and the line feed no longer ends the text.
  GetWordX("a b\nc", &words, " \n", &diagnostics);
  EXPECT_EQ(words, (WordList{"a", "b", "c"}));
  // Runs of blanks, some of them delimiters, separate once.
  for (const char* delimiters : {" ", "\t", ""}) {
    GetWordX(" \t a  \t\t b\t", &words, delimiters, &diagnostics);
    EXPECT_EQ(words, (WordList{"a", "b"})) << "delimiters: " << delimiters;
  }
  // A quote, a backslash or a lead byte among the delimiters keeps its own
  // rule; any other byte, a half-width katakana too, is a word of its own.
  struct Case {
    const char* delimiters;
    const char* text;
    WordList words;
  } cases[] = {
      {"\"", "a\"b c\"d", {"a\"b c\"", "d"}},
      {"'", "x'y'z", {"x'y'", "z"}},
      {"\\", "a\\;b c", {"a\\;b", "c"}},
      {"\x88", "a\x88\x9f" "b", {"ab"}},
      {"\xb1", "a\xb1" "b \xb1", {"a", "\xb1", "b", "\xb1"}},
      {",", "a,,b ,c", {"a", ",", ",", "b", ",", "c"}},
  };
  for (const Case& c : cases) {
    GetWordX(c.text, &words, c.delimiters, &diagnostics);
    EXPECT_EQ(words, c.words) << "delimiters: " << c.delimiters << " text: " << c.text;
  }
}

TEST(SplitByChar, SkipsEmptyPieces) {
  WordList pieces;
  EXPECT_TRUE(SplitByChar(",a,,b,", &pieces, ','));
  EXPECT_EQ(pieces, (WordList{"a", "b"}));
  EXPECT_FALSE(SplitByChar(",,,", &pieces, ','));
  EXPECT_TRUE(pieces.empty());
  EXPECT_FALSE(SplitByChar("", &pieces, ' '));
  EXPECT_TRUE(SplitByChar("int  b ;", &pieces, ' '));
  EXPECT_EQ(pieces, (WordList{"int", "b", ";"}));
}
