#include <gtest/gtest.h>

#include <string>

#include "parser/declaration_analysis.h"
#include "text/diagnostics.h"
#include "text/messages.h"
#include "text/word_splitter.h"

namespace {

// Messages of the cases that must not give any.
struct NoMessages final : Diagnostics {
  void Report(std::string_view message) override { ADD_FAILURE() << "message: " << message; }
};
NoMessages quiet;

WordList Words(const std::string& text) {
  WordList words;
  SplitByChar(text, &words, ' ');
  return words;
}

// The analysis of one declaration with buffers of its own.
bool AnalyzeDeclaration(const WordList& tokens, WordList* entries, Diagnostics* diagnostics) {
  DeclarationAnalysis analysis;
  return analysis.Analyze(tokens, entries, diagnostics);
}

// The single-name statements of one declaration.
bool SplitStatements(const WordList& tokens, WordList* statements, Diagnostics* diagnostics) {
  DeclarationAnalysis analysis;
  bool split = analysis.SplitStatements(tokens, diagnostics);
  statements->assign(analysis.statements().begin(), analysis.statements().end());
  return split;
}

std::string Joined(const WordList& list, const char* separator) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += separator;
    out += list[i];
  }
  return out;
}

}  // namespace

// Statement tokens (joined with blanks), the single-name statements
// ("/"-separated; empty for "unchanged") and the entries.
TEST(AnalyzeDeclaration, WorkedExamples) {
  struct Case {
    const char* tokens;
    const char* statements;
    const char* entries;
  } cases[] = {
      {"int m_nCount ;", "", "m_nCount V"},
      {"int a , b [ 10 ] , * c ;", "int a ;/int  b [ 10 ] ;/int  * c ;", "a V|b T|c V"},
      {"static const int N = 10 ;", "", "N V"},
      {"int x = 5 , y ;", "int x = 5 ;/int  y ;", "x V|y V"},
      {"unsigned long * p , q ;", "unsigned long * p ;/unsigned long  q ;", "p V|q V"},
      {"enum EColor m_color ;", "", "m_color e"},
      {"enum RED , GREEN = 2 , BLUE ;", "enum RED ;/enum  GREEN = 2 ;/enum  BLUE ;",
       "RED e|GREEN e|BLUE e"},
      {"virtual void Draw ( D2 ) const ;", "", "Draw p"},
      {"virtual void Draw ( D2 ) = 0 ;", "", "Draw p"},
      {"~CFoo ( D2 ) ;", "", "~CFoo p"},
      {"int ( D2 ) ( D2 ) ;", "", "int p"},
      {"BOOL operator = = ( D2 ) const ;", "", ""},
      {"char buf [ MAX ] , c ;", "char buf [ MAX ] ;/char buf [ MAX  c ;", "buf T|buf T"},
      // The last word before ";" is the name, even a type.
      {"int ;", "", "int V"},
      // "enum" with a parameter list or an array gives way to them.
      {"enum E f ( D2 ) ;", "", "f p"},
      {"enum E a [ 3 ] ;", "", "a T"},
      // A "[" with no name before it hides the rest of its statement.
      {"[ 3 ] x ;", "", ""},
      // An "=" after a single word leaves the type alone.
      {"x = 1 , y ;", "x = 1 ;/x  y ;", "x V|y V"},
      // "*" and "&" never enter the type; the word before "=" leaves it.
      {"const char * & r = s , t ;", "const char * & r = s ;/const char  t ;", "r V|t V"},
      // A statement with "operator" is lost, the others are not.
      {"int operator , b ;", "int operator ;/int  b ;", "b V"},
      // Qualified names stay whole.
      {"int CFoo::s_count ;", "", "CFoo::s_count V"},
  };
  // One analysis kept over all the cases, as a scanner keeps it, gives what a
  // fresh one gives each time; run twice, so every case finds the buffers
  // grown by the others.
  DeclarationAnalysis kept;
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      WordList entries;
      EXPECT_TRUE(kept.Analyze(Words(c.tokens), &entries, &quiet)) << c.tokens;
      EXPECT_EQ(Joined(entries, "|"), c.entries) << c.tokens;
    }
  }
  for (const Case& c : cases) {
    WordList tokens = Words(c.tokens);
    WordList statements;
    EXPECT_TRUE(SplitStatements(tokens, &statements, &quiet)) << c.tokens;
    std::string expected_statements = *c.statements ? c.statements : std::string(c.tokens);
    EXPECT_EQ(Joined(statements, "/"), expected_statements) << c.tokens;

    WordList entries = {"stale"};
    EXPECT_TRUE(AnalyzeDeclaration(tokens, &entries, &quiet)) << c.tokens;
    EXPECT_EQ(Joined(entries, "|"), c.entries) << c.tokens;
  }
}

TEST(AnalyzeDeclaration, TooFewTokensOrWords) {
  WordList entries = {"stale"};
  EXPECT_FALSE(AnalyzeDeclaration({";"}, &entries, &quiet));
  EXPECT_TRUE(entries.empty());
  EXPECT_FALSE(AnalyzeDeclaration({}, &entries, &quiet));

  // Two tokens, but a first statement of one word: no statements, no entries.
  WordList statements = {"stale"};
  EXPECT_FALSE(SplitStatements({",", ";"}, &statements, &quiet));
  EXPECT_TRUE(statements.empty());
  EXPECT_TRUE(AnalyzeDeclaration({",", ";"}, &entries, &quiet));
  EXPECT_TRUE(entries.empty());
  EXPECT_FALSE(SplitStatements({",", ","}, &statements, &quiet));

  std::string entry = "kept";
  EXPECT_FALSE(AnaryzeVariable1({"x"}, &entry, &quiet));
  EXPECT_FALSE(AnaryzeVariable1({"int", "x"}, &entry, &quiet));  // no ";"
  EXPECT_EQ(entry, "kept");
}

// Texts past the old 1024-byte bound are reported and still analysed.
TEST(AnalyzeDeclaration, LongTextsAreReportedAndKept) {
  std::string long_word(1025, 'w');
  WordList entries;
  DiagnosticsText said;
  EXPECT_TRUE(AnalyzeDeclaration({"int", long_word, ",", "b", ";"}, &entries, &said));
  EXPECT_EQ(said.text(), std::string(kAnalysisBufferOverrun) + "\n");
  ASSERT_EQ(entries.size(), 1u);  // the first statement is lost, "int b ;" is not
  EXPECT_EQ(entries[0], "b V");

  // A shared type of 1 + 400 * 3 bytes, with and without an "=".
  WordList tokens = {"a"};
  tokens.insert(tokens.end(), 400, "ab");
  WordList with_equals = tokens;
  with_equals.insert(with_equals.end(), {"x", "=", "1", ",", "y", ";"});
  DiagnosticsText said_twice;
  EXPECT_TRUE(AnalyzeDeclaration(with_equals, &entries, &said_twice));
  EXPECT_EQ(said_twice.text(),
            "strDataType Over = 1203\n"
            "MultiStr2MonoStr strDataType Over len =1201\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], "x V");
  EXPECT_EQ(entries[1], "y V");

  tokens.insert(tokens.end(), {"x", ",", "y", ";"});
  WordList statements;
  DiagnosticsText said_once;
  SplitStatements(tokens, &statements, &said_once);
  EXPECT_EQ(said_once.text(), "MultiStr2MonoStr strDataType Over len =1201\n");
  ASSERT_EQ(statements.size(), 2u);
  EXPECT_EQ(statements[1].size(), 1201u + 5u);
  EXPECT_EQ(statements[1].substr(1197), "b ab  y ;");

  // One name after a long type, without a comma: reported all the same.
  WordList one_name = {"a"};
  one_name.insert(one_name.end(), 400, "ab");
  one_name.insert(one_name.end(), {"x", ";"});
  DiagnosticsText said_for_one;
  EXPECT_TRUE(AnalyzeDeclaration(one_name, &entries, &said_for_one));
  EXPECT_EQ(said_for_one.text(), "MultiStr2MonoStr strDataType Over len =1201\n");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0], "x V");
}
