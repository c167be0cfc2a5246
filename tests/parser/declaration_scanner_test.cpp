// The declaration scan through the real reader: a table of small headers,
// the golden files of tests/data/scan, and its speed on big input.
#include "parser/declaration_scanner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "test_support.h"
#include "text/diagnostics.h"

namespace {

struct ScanResult {
  std::string out;  // the scan's messages, then one line per record
};

ScanResult Scan(const SourceFile& source, bool allow_duplicates) {
  RecordList records;
  DiagnosticsText diagnostics;
  ScanDeclarations(source, allow_duplicates, &records, &diagnostics);
  ScanResult result;
  result.out = diagnostics.text();
  for (std::string_view record : records) result.out.append(record).append("\n");
  return result;
}

ScanResult ScanText(const std::string& text, bool allow_duplicates = false) {
  return Scan(testing_support::SourceOf(text), allow_duplicates);
}

// A header and the records of its scan.
struct HeaderCase {
  const char* what;
  const char* header;
  const char* records;
};

}  // namespace

TEST(ScanDeclarations, SmallHeaders) {
  const HeaderCase cases[] = {
      {"a variable", "int m_count;\n", "m_count\t1\tV\n"},
      {"one statement per line", "int a; int b;\n", "a\t1\tV\n"},
      {"a declaration broken after its =", "int x =\n  5;\nint y;\n", "x\t1\tV\ny\t3\tV\n"},
      {"an initialiser list", "int arr[2] = { 1, 2 };\nint after;\n",
       "arr\t1\tT\nafter\t2\tV\n"},
      {"a continued line counts at its last line", "#define M(a) \\\n  (a)\nint z;\n",
       "M\t2\td\nz\t3\tV\n"},
      {"a comment inside a continuation", "#define M(a) \\\n// note\n  (a)\nint z;\n",
       "M\t3\td\nz\t4\tV\n"},
      {"string literals are never collected", "char* s = \"{\";\nint after;\n",
       "s\t1\tV\nafter\t2\tV\n"},
      {"template arguments are passed over", "std::vector<int> v;\n", "v\t1\tV\n"},
      {"a method body spread over lines",
       "class CFoo : public CBar\n{\npublic:\n  void Set(int n)\n  {\n    m_n = n;\n  }\n"
       "  int m_after;\n};\n",
       "CFoo\t1\tc\nSet\t4\tp\nm_after\t8\tV\n"},
      {"a function at file level is reported at its body's }",
       "int Func(int a)\n{\n  return a;\n}\nint g_next;\nint g_more;\n",
       "Func\t1\tf\ng_next\t5\tV\ng_more\t6\tV\n"},
      {"an empty file", "", ""},
      {"comments only", "// one\n/* two\n   three */\n", ""},
      {"a last line without a line feed", "int a;\nint b;", "a\t1\tV\nb\t2\tV\n"},
      {"a macro at file level", "#define MAX_ITEMS 100\n", "MAX_ITEMS\t1\td\n"},
      {"a macro in a function body", "void f() {\n#define IN_BODY 1\n}\n",
       "IN_BODY\t2\td\nf\t1\tf\n"},
      {"a macro in a class body", "class C {\n#define X 1\n};\n", "C\t1\tc\nX\t2\td\n"},
      {"a class name cut at its colon", "class CFoo:public CBar {\n};\n", "CFoo\t1\tc\n"},
      {"a forward class declaration", "class CFoo;\nint g;\n", "CFoo\t1\tc\ng\t2\tV\n"},
      {"a class ; first on its line", "class CFoo\n;\nint g;\n", "CFoo\t1\tc\ng\t3\tV\n"},
      {"template class", "template <class T> class CList\n{\n};\n", "CList\t1\tc\n"},
      {"an enumeration in a class body",
       "class CFoo\n{\n\tint m_a;\n\tenum { kOne = 1, kTwo };\n\tint m_b;\n};\n",
       "CFoo\t1\tc\nm_a\t3\tV\nkOne\t4\te\nkTwo\t4\te\nm_b\t5\tV\n"},
      {"a typedef in a class body keeps its members",
       "class C {\n typedef int T;\n int m_kept;\n};\nint g;\n",
       "C\t1\tc\nT\t2\tt\nm_kept\t3\tV\ng\t5\tV\n"},
      {"a using in a class body ends at its ;", "class A {\n using B::f;\n int m;\n};\nint g;\n",
       "A\t1\tc\nm\t3\tV\ng\t5\tV\n"},
      {"structure members are not collected", "struct POINT { int x; int y; };\n",
       "POINT\t1\ts\n"},
      {"a structure variable", "struct tm t;\nint g;\n", "tm\t1\ts\ng\t2\tV\n"},
      {"typedef of a structure", "typedef struct tagX { int a; } X, *PX;\n",
       "tagX\t1\ts\nX\t1\tt\nPX\t1\tt\n"},
      {"typedef of an array", "typedef unsigned char BYTE_ARRAY[16];\n", "BYTE_ARRAY\t1\tt\n"},
      {"typedef of a function pointer", "typedef void (*PFN)(int);\n", "PFN\t1\tt\n"},
      // Names met on an earlier line than the ";" that records them.
      {"a typedef ; on its own line", "typedef struct {\n  int a;\n} T\n;\n", "T\t4\tt\n"},
      {"a typedef name from the line before", "typedef int\n(T);\n", "int\t2\tt\n"},
      {"enumerators keep their own lines", "enum E {\n  A,\n  B = 2,\n};\n",
       "E\t1\tg\nA\t2\te\nB\t3\te\n"},
      {"a trailing comma in an enumeration", "enum { A, B, };\n", "A\t1\te\nB\t1\te\n"},
      {"an enumeration variable ends at its ;", "enum EColor m_color;\nint q;\n{ x };\n",
       "EColor\t1\tg\nq\t2\tV\n"},
      {"an external function", "extern int Func(int a);\n", "Func\t1\tx\n"},
      {"an external variable", "extern int g_value;\nint k;\n", "g_value\t1\tV\nk\t2\tV\n"},
      {"a ( first on the line after extern", "extern int Func\n(int a);\nint k;\n",
       "k\t3\tV\n"},
      {"a linkage block", "extern \"C\" {\nint __stdcall Api(int);\n}\nint after_block;\n",
       "Api\t2\tp\nafter_block\t4\tV\n"},
      {"a using declaration", "using namespace std;\nint u;\n", "u\t2\tV\n"},
      {"an inline function", "inline int Twice(int n) { return n * 2; }\nint w;\n",
       "Twice\t1\tf\nw\t2\tV\n"},
      {"an AFX_INLINE function over lines",
       "AFX_INLINE CMyDoc* CMyView::GetDocument()\n\t{ if (a) { b(); }\n\treturn p; }\nint g_x;\n",
       "CMyView::GetDocument\t1\tf\ng_x\t4\tV\n"},
      {"the first record of a name wins", "#define CFoo 1\nclass CFoo;\n", "CFoo\t1\td\n"},
      {"names differ in letter case", "int Foo;\nint foo;\n", "Foo\t1\tV\nfoo\t2\tV\n"},
      {"directives end the statement", "#include <a.h>\n#ifdef X\nint a;\n#endif\n",
       "a\t3\tV\n"},
      {"END_MESSAGE_MAP starts a new statement", "END_MESSAGE_MAP()\nint a;\n", "a\t2\tV\n"},
  };
  for (const HeaderCase& c : cases) {
    EXPECT_EQ(ScanText(c.header).out, c.records) << c.what;
  }
}

// The idioms of Windows and C++ headers: the names of every form of
// typedef, enumerations with their own names, tags, namespaces and inline
// functions.
TEST(ScanDeclarations, HeaderIdioms) {
  const HeaderCase cases[] = {
      {"typedef of a tagged structure with a list",
       "typedef struct tagRECT { LONG left; } RECT, *PRECT, NEAR *NPRECT;\n",
       "tagRECT\t1\ts\nRECT\t1\tt\nPRECT\t1\tt\nNPRECT\t1\tt\n"},
      {"typedef of a tagged enumeration",
       "typedef enum _COLOR { RED, GREEN = 2, BLUE } COLOR, *PCOLOR;\n",
       "_COLOR\t1\tg\nRED\t1\te\nGREEN\t1\te\nBLUE\t1\te\nCOLOR\t1\tt\nPCOLOR\t1\tt\n"},
      {"typedef of a tagged enumeration over lines",
       "typedef enum _COLOR {\nRED,\nGREEN = 2,\nBLUE\n} COLOR, *PCOLOR;\n",
       "_COLOR\t1\tg\nRED\t2\te\nGREEN\t3\te\nBLUE\t4\te\nCOLOR\t5\tt\nPCOLOR\t5\tt\n"},
      {"typedef of an enumeration without a tag", "typedef enum { A, B, } E;\nint g;\n",
       "A\t1\te\nB\t1\te\nE\t1\tt\ng\t2\tV\n"},
      {"typedef of a callback type",
       "typedef BOOL (CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);\n", "DLGPROC\t1\tt\n"},
      {"typedef of a function pointer and a type", "typedef int (*PFN2)(void), PFN3;\n",
       "PFN2\t1\tt\nPFN3\t1\tt\n"},
      {"typedef of a template", "typedef CArray<CFoo, CFoo&> CFooArray;\n",
       "CFooArray\t1\tt\n"},
      {"typedef of a function type", "typedef int FOO(char *p);\n", "FOO\t1\tt\n"},
      {"typedef of a structure declared elsewhere", "typedef struct _NODE NODE;\n",
       "_NODE\t1\ts\nNODE\t1\tt\n"},
      {"typedef of a union", "typedef union _U {\n  int a;\n  char b;\n} U;\n",
       "_U\t1\ts\nU\t4\tt\n"},
      {"typedef of an array and a pointer", "typedef int ARR[4], *PARR;\n",
       "ARR\t1\tt\nPARR\t1\tt\n"},
      {"an enumeration's own name", "enum EColor { RED, GREEN };\n",
       "EColor\t1\tg\nRED\t1\te\nGREEN\t1\te\n"},
      {"a scoped enumeration with a base", "enum class Mode : int { M_A, M_B };\n",
       "Mode\t1\tg\nM_A\t1\te\nM_B\t1\te\n"},
      {"a base written with the name", "enum Mode:int { M_A };\n", "Mode\t1\tg\nM_A\t1\te\n"},
      {"an enumeration variable in a class body",
       "class CView {\nenum EMode m_mode;\nint Count();\n};\n",
       "CView\t1\tc\nEMode\t2\tg\nCount\t3\tp\n"},
      {"an enumeration type in a parameter list", "int f(int a, enum dir d);\nint g_after;\n",
       "f\t1\tp\ng_after\t2\tV\n"},
      {"a class in a namespace",
       "namespace ui {\nclass CButton { public: int Click(int x); };\n}\n",
       "CButton\t2\tc\nClick\t2\tp\n"},
      {"a namespace on one line, then an alias",
       "namespace a { typedef int INT2; }\nnamespace al = ui;\nint after;\n",
       "INT2\t1\tt\nafter\t3\tV\n"},
      {"nested namespaces", "namespace a {\nnamespace b\n{\nint x;\n}\n}\nint y;\n",
       "x\t4\tV\ny\t7\tV\n"},
      {"a structure in a namespace", "namespace n {\nstruct S { int a; };\n}\nint after;\n",
       "S\t2\ts\nafter\t4\tV\n"},
      {"a static inline function",
       "static inline LONGLONG Create64Key(WORD onid) { return onid; }\nint g;\n",
       "Create64Key\t1\tf\ng\t2\tV\n"},
      {"an inline constructor", "inline CString::CString(LPCTSTR p) { }\n",
       "CString::CString\t1\tf\n"},
      {"an inline function over lines", "inline\nvoid\nLater\n(int a)\n{\n}\nint after;\n",
       "Later\t4\tf\nafter\t7\tV\n"},
      {"an inline operator has no name", "inline bool operator==(A a, A b) { return 1; }\n", ""},
  };
  for (const HeaderCase& c : cases) {
    EXPECT_EQ(ScanText(c.header).out, c.records) << c.what;
  }
}

namespace {

// Each record's name and the class the scan gives it, for the kinds of
// keyword a run writes: macros and types (D), functions (F), methods (M),
// variables (V).
std::string NamesAndClasses(const std::string& header) {
  RecordList records;
  DiagnosticsText diagnostics;
  ScanDeclarations(testing_support::SourceOf(header), false, &records, &diagnostics);
  std::string got;
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::string_view record = records[i];
    got.append(record.substr(0, record.find('\t'))).push_back(' ');
    switch (records.class_of(i)) {
      case RecordClass::kMacroOrType: got += "D\n"; break;
      case RecordClass::kFunction: got += "F\n"; break;
      case RecordClass::kMethod: got += "M\n"; break;
      case RecordClass::kVariable: got += "V\n"; break;
    }
  }
  return got;
}

}  // namespace

TEST(ScanDeclarations, EachRecordHasItsClass) {
  // The kind options' header, and forms it lacks.
  std::string header = testing_support::ReadFile(testing_support::DataPath("kinds/shapes.h")) +
                       "class CBar {\n"
                       "  enum EMode m_mode;\n"
                       "};\n"
                       "inline int Twice(int n) { return n * 2; }\n"
                       "inline CFoo::CFoo() { }\n"
                       "int g_a, g_b[4];\n";
  EXPECT_EQ(NamesAndClasses(header),
            "MAXN D\ntagP D\nP D\nPP D\nEColor D\nRED D\nGREEN D\nGlobalFunc F\nExtFunc F\n"
            "g_count V\nCFoo D\nMethod M\nInline M\nm_val V\nCFoo::Out M\nCBar D\nEMode D\n"
            "Twice F\nCFoo::CFoo M\ng_a V\ng_b V\n");
}

// The records of class bodies are classed as the others: a nested tag and a
// member typedef are types, STDMETHOD and inline members methods, an extern
// variable a variable, a function closed at file level a function, or a
// method when named with "::".
TEST(ScanDeclarations, ClassBodyRecordsHaveTheirClasses) {
  EXPECT_EQ(NamesAndClasses(
                testing_support::ReadFile(testing_support::DataPath("kinds/class_bodies.h"))),
            "CView D\nBase D\nCache D\nm_cache V\nWidth M\nPaint M\nm_cx V\ng_hMain V\n"
            "Twice F\nCView::Draw M\n");
}

TEST(ScanDeclarations, AllowDuplicatesKeepsEveryRecord) {
  const char* header = "#define CFoo 1\nclass CFoo;\nint a, a;\n";
  EXPECT_EQ(ScanText(header, true).out, "CFoo\t1\td\nCFoo\t2\tc\na\t3\tV\na\t3\tV\n");
  EXPECT_EQ(ScanText(header, false).out, "CFoo\t1\td\na\t3\tV\n");
}

// A line of 256 bytes or more gives no tokens; it is counted all the same.
TEST(ScanDeclarations, OverlongLineIsReportedAndCounted) {
  std::string line = "int a" + std::string(300, ' ') + ";\n";
  ScanResult result = ScanText(line + "int b;\n");
  EXPECT_EQ(result.out, "GetWordX length over=307\n" + line + "\nb\t2\tV\n");
}

// Forward declarations of structures end without lowering the stack; many
// of them push far past any fixed size.
TEST(ScanDeclarations, ManyContextsDeep) {
  std::string header, expected;
  for (int i = 0; i < 300; ++i) {
    header += "struct S" + std::to_string(i) + ";\n";
    expected += "S" + std::to_string(i) + "\t" + std::to_string(i + 1) + "\ts\n";
  }
  header += "int g;\n";
  expected += "g\t301\tV\n";
  EXPECT_EQ(ScanText(header).out, expected);
}

// Every file NAME.h under tests/data/scan against NAME.records: what the
// scan writes on standard output, then its records, as `rukc-records scan`
// prints them. NAME.all-records, where present, is the same with duplicates
// allowed.
TEST(ScanDeclarations, GoldenFiles) {
  namespace fs = std::filesystem;
  int seen = 0;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(testing_support::DataPath("scan"))) {
    if (entry.path().extension() != ".h") continue;
    ++seen;
    std::string header = entry.path().string();
    fs::path base = entry.path();
    std::string expected = testing_support::ReadFile(base.replace_extension(".records").string());
    SourceFile source = testing_support::SourceFromDisk(header);
    EXPECT_EQ(Scan(source, false).out, expected) << header;
    std::string all = base.replace_extension(".all-records").string();
    if (testing_support::FileExists(all)) {
      EXPECT_EQ(Scan(source, true).out, testing_support::ReadFile(all)) << header;
    }
  }
  EXPECT_GE(seen, 4);
}

// Time in proportion to the size: 100,000 declarations in about 3 MB, and a
// macro continued over 20,000 lines, each well inside the time a quadratic
// step would take.
TEST(ScanDeclarations, BigHeadersInOnePass) {
  std::string header;
  for (int i = 0; i < 100000; ++i) {
    header += "int g_value" + std::to_string(i) + "; // counter " + std::to_string(i) + "\n";
  }
  header += "#define LONG_MACRO(a) \\\n";
  for (int i = 0; i < 20000; ++i) header += "  (a) + \\\n";
  header += "  0\nint g_last;\n";

  auto start = std::chrono::steady_clock::now();
  ScanResult result = ScanText(header);
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 20.0);

  std::size_t records = 0, at = 0;
  while ((at = result.out.find('\n', at)) != std::string::npos) ++at, ++records;
  // The joined macro is far over the splitter's limit: the report, the
  // text with its line feed and a line end, then no record for it.
  EXPECT_EQ(result.out.compare(0, 21, "GetWordX length over="), 0);
  EXPECT_NE(result.out.find("g_value99999\t100000\tV\n"), std::string::npos);
  EXPECT_NE(result.out.find("g_last\t120003\tV\n"), std::string::npos);
  EXPECT_EQ(records, 3u + 100000u + 1u);
}
