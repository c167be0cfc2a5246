#include "reader/conditional_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "text/diagnostics.h"

namespace {

using testing_support::SourceOf;

TEST(CheckConditionalBlocks, BraceBalanceAroundBlocks) {
  struct Case {
    const char* name;
    std::string bytes;
    bool expected;
  } cases[] = {
      {"empty file", "", true},
      {"block opens two braces", "#ifdef _DEBUG\nvoid f() {\nvoid g() {\n#endif\n  body;\n}\n}\n",
       false},
      {"balanced block", "#if 0\nint a;\n#endif\n", true},
      // Each "#endif" closes the innermost block, which is checked on its own.
      {"inner block opens a brace", "#if A\n#if B\n{\n#endif\n}\n#endif\n", false},
      {"nested blocks balanced", "#if A\n#if B\n#endif\n{ }\n#endif\n", true},
      {"outer block checked at its own #endif", "#if A\n#if B\n#endif\n{\n#endif\n}\n", false},
      {"include guard, conditional in a namespace",
       "#ifndef X_H\n#define X_H\nnamespace ns {\n#ifdef _DEBUG\nint d;\n#endif\n}\n#endif\n",
       true},
      {"include guard, conditional in a structure",
       "#ifndef X_H\nstruct S {\n#ifdef _DEBUG\n  int d;\n#else\n  int r;\n#endif\n};\n#endif\n",
       true},
      {"#endif with no block open is ordinary", "#endif\n#if A\n{\n#endif\n}\n", false},
      {"many blocks opened at one balance", "#if A\n#if B\n#if C\n#endif\n{\n#endif\n}\n#endif\n",
       false},
      {"brace in a character literal", "#if A\nx = '{';\n#endif\n", true},
      {"brace in a string literal", "#if A\ns = \"}\";\n#endif\n", true},
      {"comment lines are skipped", "#if A\n// {\n#endif\n", true},
      {"brace in a block comment", "#if A\n/* {\n{ */\n#endif\n", true},
      {"indented #ifndef opens a block", "  #ifndef X\n{\n#endif\n}\n", false},
      {"#if after code opens nothing", "x; #if\n{\n#endif\n}\n", true},
      {"blank after the hash opens a block too", "# if A\n{\n#endif\n}\n", false},
      {"unbalanced outside blocks", "{\n#if A\n#endif\n", true},
      {"block open at the end", "#if A\n{\n", true},
      {"balance noted before the #if line", "{\n#if A\n}\n{\n#endif\n", true},
      {"braces of the #endif line come after the compare", "{\n#if A\n}\n#endif {\n", false},
      {"#endif line braces are not compared", "#if A\n#endif }\n", true},
      {"directive behind a block comment is seen", "/* c */#if A\n{\n#endif\n}\n", false},
      {"directive inside a block comment is not", "/*\n#if A\n*/\n{\n#endif\n}\n", true},
      {"last #endif without line feed", "#if A\n{\n#endif", false},
      {"byte order mark before #if", "\xef\xbb\xbf#if A\r\n{\r\n#endif\r\n}\r\n", false},
      {"second block checked after the first", "#if A\n#endif\n#if B\n}\n#endif\n", false},
      // The braces of linkage blocks are not counted, so the guard of C
      // headers passes in all its forms.
      {"linkage guard", "#ifdef __cplusplus\nextern \"C\" {\n#endif\nint f(void);\n"
       "#ifdef __cplusplus\n}\n#endif\n", true},
      {"linkage guard, brace on the next line",
       "#ifdef __cplusplus\nextern \"C\"\n{\n#endif\nint f(void);\n#ifdef __cplusplus\n}\n"
       "#endif\n", true},
      {"linkage guard, no blanks", "#ifdef __cplusplus\nextern\"C\"{\n#endif\n"
       "#ifdef __cplusplus\n}\n#endif\n", true},
      {"linkage guard, tabs and C++", "#ifdef __cplusplus\n\textern\t\"C++\"\t{\n#endif\n"
       "#ifdef __cplusplus\n\t}\n#endif\n", true},
      {"linkage guard, CR LF", "#ifdef __cplusplus\r\nextern \"C\"\r\n{\r\n#endif\r\n"
       "#ifdef __cplusplus\r\n}\r\n#endif\r\n", true},
      {"linkage guard, comments before the brace",
       "#ifdef __cplusplus\nextern \"C\" // C names\n/* all of them */\n{\n#endif\n"
       "#ifdef __cplusplus\n}\n#endif\n", true},
      {"linkage guard, comment after the brace", "#ifdef __cplusplus\nextern \"C\" { /* C */\n"
       "#endif\n#ifdef __cplusplus\n} // extern\n#endif\n", true},
      {"linkage guards nested", "#ifdef __cplusplus\nextern \"C\" {\n#endif\n"
       "#ifdef __cplusplus\nextern \"C++\" {\n#endif\n#ifdef __cplusplus\n}\n#endif\n"
       "#ifdef __cplusplus\n}\n#endif\n", true},
      {"body closed before the block on one line",
       "#ifdef __cplusplus\nextern \"C\" {\n#endif\n#if A\nvoid f() { }\n#endif\n"
       "#ifdef __cplusplus\n}\n#endif\n", true},
      {"linkage block inside one block", "#if A\nextern \"C\" {\nint f(void);\n}\n#endif\n",
       true},
      {"linkage block closed at its own balance only",
       "#ifdef __cplusplus\nextern \"C\" {\n#endif\nstruct S {\n#if A\n}\n#endif\n};\n", false},
      {"brace after the opener is counted", "#if A\n#if B\nextern \"C\" {\n{\n#endif\n}\n}\n"
       "#endif\n", false},
      // What opens no linkage block is counted as before.
      {"extern variable, then a brace", "#if A\nextern int x; {\n#endif\n}\n", false},
      {"declaration after the literal", "#if A\nextern \"C\" int f(void); {\n#endif\n}\n",
       false},
      {"literal with a backslash", "#if A\nextern \"\\x43\" {\n#endif\n}\n", false},
      {"code line between head and brace", "#if A\nextern \"C\"\nint x;\n{\n#endif\n}\n",
       false},
      {"head with more on its line", "#if A\nextern \"C\" int\n{\n#endif\n}\n", false},
      {"second brace of an opener line", "#if A\nextern \"C\" { {\n#endif\n}\n}\n", false},
  };
  DiagnosticsText diagnostics;
  for (const auto& c : cases) {
    EXPECT_EQ(CheckConditionalBlocks(SourceOf(c.bytes, "t.h"), &diagnostics), c.expected) << c.name;
  }
  EXPECT_EQ(diagnostics.text(), "");
}

// The verdicts of a table of headers, each with its name.
struct Verdict {
  const char* name;
  std::string bytes;
  bool expected;
};

void ExpectVerdicts(const std::vector<Verdict>& cases) {
  DiagnosticsText diagnostics;
  for (const Verdict& c : cases) {
    EXPECT_EQ(CheckConditionalBlocks(SourceOf(c.bytes, "t.h"), &diagnostics), c.expected) << c.name;
  }
  EXPECT_EQ(diagnostics.text(), "");
}

// A namespace opened under "#ifdef __cplusplus" wraps the header like a
// linkage block: its braces are left out of the balance.
TEST(CheckConditionalBlocks, CheckNamespace) {
  ExpectVerdicts({
      {"namespace opened inside #ifdef",
       "#ifndef H\n#define H\n#ifdef __cplusplus\nnamespace Lib {\n#endif\nint f(int);\n"
       "#ifdef __cplusplus\n}\n#endif\n#endif\n", true},
      {"namespace name line, brace on the next line",
       "#ifndef H\n#define H\n#ifdef __cplusplus\nnamespace Lib\n{\n#endif\nint f(int);\n"
       "#ifdef __cplusplus\n}\n#endif\n#endif\n", true},
      {"a struct brace inside #ifdef still fails", "#ifdef X\nstruct S {\n#endif\n};\n", false},
      {"anonymous namespace", "#if A\nnamespace {\n#endif\n#if A\n}\n#endif\n", true},
      {"anonymous namespace, no blank", "#if A\nnamespace{\n#endif\n", true},
      {"nested name, tabs", "#if A\n\tnamespace\tA::B\t{\n#endif\n", true},
      {"head alone, comments before the brace",
       "#if A\nnamespace Lib // the library\n/* all of it */\n{\n#endif\n", true},
      {"closed at the balance it began at",
       "#if A\nnamespace N {\n#endif\nstruct S {\n#if B\n}\n#endif\n};\n", false},
      // What is no namespace head is counted as before.
      {"longer word", "#if A\nnamespaces {\n#endif\n", false},
      {"name glued to the keyword", "#if A\nnamespaceLib {\n#endif\n", false},
      {"alias, then a brace", "#if A\nnamespace N = M;\n{\n#endif\n", false},
      {"two words before the brace", "#if A\nnamespace N M {\n#endif\n", false},
      {"code line between head and brace", "#if A\nnamespace N\nint x;\n{\n#endif\n", false},
      {"inline namespace", "#if A\ninline namespace N {\n#endif\n", false},
  });
}

// A directive's braces belong to a macro's text: those of its whole logical
// line are left out of the balance.
TEST(CheckConditionalBlocks, CheckDefineBraces) {
  ExpectVerdicts({
      {"braces of define bodies, continued lines included",
       "#ifndef H\n#define H\n#ifdef USE_BLOCKS\n#define OPEN_BLOCK {\n#define BLOCK(x) do { \\\n"
       "\tx; \\\n\t} while (0)\n#endif\n#define CLOSE_BLOCK }\n#endif\n", true},
      {"define body line cut before a comment",
       "#ifdef X\n#define BARRIER() \\\n{ \\\n"
       "__asm__(\"xchg\" : \"=m\" (b) : /* none */ : \"eax\"); \\\n}\n#endif\n", true},
      {"a line comment ends the directive line",
       "#ifdef X\n#define OPEN { // opens\nvoid g() {\n#endif\n}\n", false},
      {"a code brace inside #ifdef still fails", "#ifdef X\n#define A {\nint f() {\n#endif\n}\n",
       false},
      {"braces of the #if and #endif lines", "#if A {\n#endif }\n", true},
      {"indented directive", "#if A\n  #define OPEN {\n#endif\n", true},
      {"comment lines between continued lines",
       "#if A\n#define M { \\\n// note\n/* more */\n}\n{\n#endif\n", false},
      {"continued over comment lines",
       "#if A\n#define M { \\\n/* note */\n{ {\n#endif\n", true},
      {"block comment with its line feed ends the line",
       "#if A\n#define M 1 /* note\n*/ {\n#endif\n", false},
      // A backslash in the comment continues the physical line, and so the
      // directive, as in a macro body with a comment over several lines.
      {"comment over continued lines of a define body",
       "#if A\n#define M do { \\\n  if (x) { /* one \\\n  two */ \\\n  } \\\n} while (0)\n#endif\n",
       true},
      {"line comment continued by its backslash", "#if A\n#define M { // one \\\n}\n#endif\n",
       true},
      {"rest of the line after a block comment", "#if A\n#define M /* c */ {\n#endif\n", true},
      {"CR LF continued lines", "#if A\r\n#define M { \\\r\n{\r\n#endif\r\n", true},
      {"backslash inside the line continues nothing",
       "#if A\n#define M '\\\\' x\n{\n#endif\n", false},
      {"line after the continued ones counts", "#if A\n#define M \\\n 1\n{\n#endif\n", false},
      {"code line ending with a backslash is no directive",
       "#if A\nint a = \\\n{\n#endif\n", false},
  });
}

// The branches of a block each start from the balance at its "#if" and
// must all end at one balance; the block leaves the balance there.
TEST(CheckConditionalBlocks, CheckBranches) {
  ExpectVerdicts({
      {"alternative class heads in #ifdef/#else",
       "#ifndef H\n#define H\n#ifdef UNICODE\nclass CStr : public CStrW {\n#else\n"
       "class CStr : public CStrA {\n#endif\npublic:\n\tint m_n;\n#ifdef X\n\tint m_x;\n#endif\n"
       "};\n#endif\n", true},
      {"branches that differ fail",
       "#if A\nstruct S {\n#elif B\nstruct S { int b;\n#else\nint x;\n#endif\n};\n", false},
      {"one-branch conditional compared with its #if as before",
       "#ifdef X\nstruct S {\n#endif\n};\n", false},
      {"alternative function heads", "#ifdef _DEBUG\nvoid f() {\n#else\nvoid f(int x) {\n#endif\n"
       "  body;\n}\n", true},
      {"last branch differs", "#if A\n{\n#else\n#endif\n}\n", false},
      {"second of three differs", "#if A\n{\n#elif B\n#else\n{\n#endif\n}\n", false},
      {"three equal branches", "#if A\n{\n#elif B\n{\n#elif C\n{\n#else\n{\n#endif\n}\n", true},
      {"branches closing one brace", "{\n#if A\n}\n#else\n}\n#endif\n", true},
      {"balance after the block is the branches'",
       "#if A\n{\n#else\n{\n#endif\n#if B\n}\n#endif\n", false},
      {"nested alternatives", "#if A\n#if B\n{\n#else\n{\n#endif\n#else\n{\n#endif\n}\n", true},
      {"nested branch differs", "#if A\n#if B\n{\n#else\n#endif\n#else\n{\n#endif\n}\n", false},
      {"#else of an outer block after an inner one",
       "#if A\n#if B\n#endif\n{\n#else\n#endif\n", false},
      {"blocks side by side with branches",
       "#if A\n#else\n#if B\n#else\n#if C\n{\n#else\n{\n#endif\n}\n#endif\n#endif\n", true},
      {"inner block of equal branches, then a brace",
       "#if A\n#else\n#if B\n#else\n#endif\n{\n#endif\n", false},
      {"blank before the #else", "#if A\n{\n  #else\n{\n#endif\n", true},
      {"#else with no block open is ordinary", "#else\n#if A\n{\n#endif\n", false},
      {"#error is no branch", "#if A\n{\n#error x\n{\n#endif\n", false},
  });
}

// Blanks between the "#" and the directive's word change nothing.
TEST(CheckConditionalBlocks, SpacedDirectives) {
  ExpectVerdicts({
      {"spaced conditional around a brace is seen by the check",
       "#ifndef H\n#define H\n# ifdef X\nstruct S {\n# endif\n};\n#endif\n", false},
      {"spaced conditionals around a linkage block",
       "#ifndef H\n# ifdef __cplusplus\nextern \"C\" {\n# endif\nint f(int);\n"
       "# ifdef __cplusplus\n}\n# endif\n#endif\n", true},
      {"tabs, and a spaced #else", "#if A\n{\n#\t else\n{\n#\tendif\n}\n", true},
      {"spaced #endif closes", "#if A\n#  endif\n{\n#endif\n", true},
      {"spaced #elif branches", "#if A\nstruct S {\n#  elif B\nstruct S {\n#  endif\n};\n", true},
      {"spaced define body", "#if A\n#  define OPEN {\n#endif\n", true},
      {"line marker is no conditional", "# 1 \"x.h\"\n{\n#endif\n", true},
  });
}

TEST(CheckConditionalBlocks, KindWithoutReadingMode) {
  // A kind without a reading mode gives no line, and nothing fails.
  DiagnosticsText diagnostics;
  EXPECT_TRUE(CheckConditionalBlocks(SourceOf("#if A\n{\n#endif\n", "c.cls"), &diagnostics));
}

}  // namespace
