#include "parser/function_scanner.h"

#include <gtest/gtest.h>

#include "parser/function_scanner.h"
#include "test_support.h"
#include "text/diagnostics.h"

namespace {

using testing_support::SourceOf;
using testing_support::TempDir;

struct Options {
  int mode = 0;
  bool with_line = true;
  bool allow_duplicates = false;
  bool full_text = false;
};

// The records of one source text, joined with "|" so a table can show them.
std::string Scan(const std::string& source, Options options = Options()) {
  RecordList records;
  DiagnosticsText diagnostics;
  ScanFunctionHeads(SourceOf(source, "source.cpp"), &records, options.with_line, options.mode,
                    options.allow_duplicates, options.full_text, &diagnostics);
  std::string joined;
  for (std::string_view record : records) {
    if (!joined.empty()) joined += '|';
    joined += record;
  }
  return joined;
}

struct Case {
  const char* what;
  const char* source;
  const char* records;
};

void ExpectCases(const Case* begin, const Case* end, Options options = Options()) {
  for (const Case* c = begin; c != end; ++c) {
    EXPECT_EQ(Scan(c->source, options), c->records) << c->what << "\n" << c->source;
  }
}

}  // namespace

TEST(ScanFunctionHeads, TypicalLinesAtFileScope) {
  const Case cases[] = {
      {"method definition", "void CMainFrame::OnSize(UINT nType, int cx, int cy) {\n}\n",
       "CMainFrame::OnSize\t1\tf"},
      {"declaration", "\nstatic int Compare(const void* a, const void* b);\n", "Compare\t2\tp"},
      {"template", "template <class T> void Swap(T& a, T& b) {\n}\n", "Swap\t1\tf"},
      {"operator", "CString operator+(const CString& s) const;\n", ""},
      {"brace on a later line", "CString CFoo::GetText() const\n{\n  return m_s;\n}\n",
       "CFoo::GetText\t1\tf"},
      {"initialised variable", "int g_nCount = Init();\n", ""},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(ScanFunctionHeads, EdgeCases) {
  const Case cases[] = {
      {"only depth 0: namespace and class bodies",
       "namespace app {\nvoid Hidden() {\n}\n}\n"
       "class CFoo {\n  void Inline() { }\n  int Declared(int a);\n};\n"
       "void Seen();\n",
       "Seen\t9\tp"},
      {"extern block opened on the same line: its functions stand at depth 0",
       "extern \"C\" {\nint CInside(int a);\nvoid CBody() {\n}\n}\nvoid After() {\n}\n",
       "CInside\t2\tp|CBody\t3\tf|After\t6\tf"},
      {"extern block opened on the next line: its braces are counted",
       "extern \"C\"\n{\nint CInside(int a);\n}\nvoid After() {\n}\n", "After\t5\tf"},
      {"extern declaration", "extern int Shared(int a);\nint Own(int a);\n", "Own\t2\tp"},
      {"head over several lines takes the line of its first (",
       "\nBOOL CMyApp::InitInstance\n  (\n  int a,\n  void (*cb)(int))\n{\n}\n",
       "CMyApp::InitInstance\t3\tf"},
      {"head opened on line 1 keeps line 1",
       "void Register(int a,\n              void (*cb)(int))\n{\n}\n", "Register\t1\tf"},
      {"skip words end their line at depth 0",
       "typedef int (*PFN)(int);\n#define MAX(a, b) ((a) > (b) ? (a) : (b))\n"
       "#pragma once(x);\nEND_MESSAGE_MAP()\nIMPLEMENT_SERIAL(CDoc, CObject, 1)\n"
       "void Next() {\n}\n",
       "Next\t6\tf"},
      {"a macro continued over lines is skipped whole, braces and all",
       "#define BODY(x) \\\n  { \\\n  f(x); }\nint Later(int a);\n", "Later\t4\tp"},
      {"a continued code line is scanned at the following line's number",
       "void Long\\\nName(int a);\n", "LongName\t2\tp"},
      {"comment lines count, text before a comment is scanned",
       "/* one\n   two */\nvoid F(int a); // note\n// void G(int a);\nvoid H(int a); /* x */\n",
       "F\t3\tp|H\t5\tp"},
      {"literals hide braces and semicolons",
       "REGISTER_HANDLER(OnOpen, \"{;\");\nvoid After(int a);\n",
       "REGISTER_HANDLER\t1\tp|After\t2\tp"},
      {"a definition text opening with ( gives an empty name, a declaration none",
       "(int a);\n(int b)\n{\n}\n", "\t2\tf"},
      {"overloads: the first of a name wins",
       "void Draw(int a);\nvoid Draw(CDC* pDC) {\n}\nvoid Other(int a);\n",
       "Draw\t1\tp|Other\t4\tp"},
      {"a stray } leaves the depth at 0",
       "}\n}\nvoid F() {\n}\n", "F\t3\tf"},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

// A continued line is cut at its last backslash. On a line the reader cut
// at 1,024 bytes that ends in two backslashes the first one stays, so the
// empty rest of the line continues it too and the next line is glued on.
TEST(ScanFunctionHeads, ContinuedLineCutAtItsLastBackslash) {
  const std::string head = "void Before(int a);\n" + std::string(1022, 'x');
  const std::string rest = "Q\nint Next(int b);\nvoid After(int c);\n";  // Q: lost at the cut
  const struct {
    const char* what;
    std::string end;  // the last two bytes of the cut line
    const char* records;
  } cases[] = {
      {"two backslashes: the line continues over its empty rest", "\\\\",
       "Before\t1\tp|After\t4\tp"},
      {"a backslash, then another byte: the rest is a line of its own", "\\y",
       "Before\t1\tp|Next\t3\tp|After\t4\tp"},
      {"one backslash at the end continues nothing", "y\\", "Before\t1\tp|Next\t3\tp|After\t4\tp"},
  };
  for (const auto& c : cases) EXPECT_EQ(Scan(head + c.end + rest), c.records) << c.what;
}

TEST(ScanFunctionHeads, ModesSelectByColon) {
  const char* source =
      "void CView::OnDraw(CDC* pDC) {\n}\n"
      "void Helper(int a) {\n}\n"
      "int CView::Count(int a);\n"
      "int Free(int a);\n";
  struct {
    int mode;
    const char* records;
  } cases[] = {
      {0, "CView::OnDraw\t1\tf|Helper\t3\tf|CView::Count\t5\tp|Free\t6\tp"},
      {1, "Helper\t3\tf|CView::Count\t5\tp|Free\t6\tp"},
      {2, "CView::OnDraw\t1\tf"},
      {3, ""},
      {-1, "CView::Count\t5\tp|Free\t6\tp"},
  };
  for (const auto& c : cases) {
    Options options;
    options.mode = c.mode;
    EXPECT_EQ(Scan(source, options), c.records) << "mode " << c.mode;
  }
}

TEST(ScanFunctionHeads, RecordForms) {
  const char* source = "void Draw(int a);\nvoid Draw(CDC* pDC) {\n}\n";
  Options options;
  options.allow_duplicates = true;
  EXPECT_EQ(Scan(source, options), "Draw\t1\tp|Draw\t2\tf");
  options.with_line = false;
  EXPECT_EQ(Scan(source, options), "Draw|Draw");
  options.full_text = true;
  EXPECT_EQ(Scan(source, options), "void Draw ( int a )|void Draw ( CDC * pDC )");
  options.with_line = true;
  options.allow_duplicates = false;
  EXPECT_EQ(Scan(source, options), "void Draw ( int a )\t1\tp|void Draw ( CDC * pDC )\t2\tf");
}

TEST(ScanFunctionHeads, OneListOverSeveralFiles) {
  RecordList records;
  DiagnosticsText diagnostics;
  ScanFunctionHeads(SourceOf("void Shared() {\n}\n", "a.cpp"), &records, true, 0, false, false,
                    &diagnostics);
  ScanFunctionHeads(SourceOf("\nvoid Shared() {\n}\nvoid Own() {\n}\n", "b.cpp"), &records, true,
                    0, false, false, &diagnostics);
  EXPECT_EQ(WordList(records.begin(), records.end()), (WordList{"Shared\t1\tf", "Own\t4\tf"}));
}

// An MFC frame window source: message map, out-of-class methods, a
// multi-line head, diagnostics under #ifdef, a linkage block, an operator
// and an overload.
TEST(ScanFunctionHeads, MfcSourceFile) {
  std::string lf_path = testing_support::DataPath("functions/MainFrm.cpp");
  std::string expected =
      testing_support::ReadFile(testing_support::DataPath("functions/MainFrm.records"));
  ASSERT_FALSE(expected.empty());

  // The same file with CR LF line ends, as it lies on a Windows disk, gives
  // the same records.
  std::string lf = testing_support::ReadFile(lf_path);
  std::string crlf;
  for (char c : lf) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  for (const std::string& bytes : {lf, crlf}) {
    RecordList records;
    DiagnosticsText diagnostics;
    ScanFunctionHeads(SourceOf(bytes, "MainFrm.cpp"), &records, true, 0, false, false,
                      &diagnostics);
    std::string got = diagnostics.text();
    for (std::string_view record : records) got.append(record).append("\n");
    EXPECT_EQ(got, expected) << (bytes == lf ? "LF" : "CR LF");
  }
}

TEST(RukcRecordsFunctions, PrintsTheRecordsOfAMode) {
  TempDir dir;
  testing_support::RunResult run = testing_support::Run(
      testing_support::RecordsBinary(),
      {"functions", "2", testing_support::DataPath("functions/MainFrm.cpp")}, dir.path());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, testing_support::PlatformStdout(testing_support::ReadFile(
                         testing_support::DataPath("functions/MainFrm.mode2.out"))));
  EXPECT_EQ(run.err, "");

  // Its own rule for a continued line (ScanFunctionHeads above), with what
  // the reader and the word splitter say of the cut line.
  run = testing_support::Run(
      testing_support::RecordsBinary(),
      {"functions", "0", testing_support::DataPath("functions/cut_continued.cpp")}, dir.path());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, testing_support::PlatformStdout(testing_support::ReadFile(
                         testing_support::DataPath("functions/cut_continued.mode0.out"))));

  run = testing_support::Run(testing_support::RecordsBinary(),
                             {"functions", "0", dir.Join("missing.cpp")}, dir.path());
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.out, "");
}
