// What the statement level passes over in a declaration: the symbols of an
// operator's name, wrapper macros, the argument macros of old prototypes
// and the parentheses around a function's name; and the name a typedef of
// a function type gives in its parentheses. Each a table of headers and the
// exact records `rukc-records scan` prints for them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "parser/scan_cases.h"
#include "parser/statement_prefixes.h"

using scan_cases::ExpectRecords;
using scan_cases::HeaderCase;

TEST(StatementRules, OPERATOR_NAMES) {
  const HeaderCase cases[] = {
      {"operators with < keep the class",
       "class CStr {\n"
       "public:\n"
       "\tbool operator<(const CStr& s) const;\n"
       "\tCStr& operator<<(int n);\n"
       "\tCStr& operator<<=(int n);\n"
       "\tint m_len;\n"
       "};\n"
       "int after;\n",
       "CStr\t1\tc\nm_len\t6\tV\nafter\t8\tV\n"},
      {"template arguments after an operator still skipped",
       "class V {\n"
       "\tbool operator==(const V& v) const;\n"
       "\tstd::vector<int> m_v;\n"
       "};\n",
       "V\t1\tc\nm_v\t3\tV\n"},
      {"operator< at file level",
       "bool operator<(const A& a, const A& b);\n"
       "int x;\n",
       "x\t2\tV\n"},
      // Had the name no end, the comma of these arguments would declare "int".
      {"the operator's name ends at its parameters",
       "bool operator<(const A& a, const A& b);\n"
       "std::map<int, int> g_map;\n",
       "g_map\t2\tV\n"},
  };
  ExpectRecords(cases);
}

TEST(StatementRules, WRAPPER_MACROS) {
  const HeaderCase cases[] = {
      {"wrapper macros before the name",
       "LWSTDAPI_(BOOL) PathIsFoo(LPCSTR pszPath);\n"
       "STDAPI_(void) DoBar(int a);\n"
       "__declspec(dllimport) int Baz(int);\n"
       "__attribute__((deprecated))\n"
       "int Qux(void);\n",
       "PathIsFoo\t1\tp\nDoBar\t2\tp\nBaz\t3\tp\nQux\t5\tp\n"},
      {"wrapper parentheses over two lines, a literal in them",
       "__attribute__((visibility(\"(\"),\n"
       "\tdeprecated))\n"
       "int f(void);\n",
       "f\t3\tp\n"},
      {"wrappers in a class body, after the type and after the name",
       "class C {\n"
       "\t__declspec(property(get=GetX)) int X;\n"
       "\tint __declspec(noinline) Get(void);\n"
       "\tint m __attribute__((aligned(8)));\n"
       "\tint n;\n"
       "};\n",
       "C\t1\tc\nX\t2\tV\nGet\t3\tp\nm\t4\tV\nn\t5\tV\n"},
      // Passed over to the end of the file, it would lose g.
      {"a ; ends a wrapper left open",
       "STDAPI_(x;\n"
       "int g;\n",
       "g\t2\tV\n"},
      {"only first in a statement is a word of capitals a wrapper",
       "int WINAPI_(x);\n"
       "FOO_ bar;\n",
       "WINAPI_\t1\tp\nbar\t2\tV\n"},
  };
  ExpectRecords(cases);
}

TEST(StatementRules, PROTO_MACROS) {
  const HeaderCase cases[] = {
      {"prototype argument macros",
       "ZEXTERN int ZEXPORT deflate OF((z_streamp strm, int flush));\n"
       "int ZEXPORT inflateEnd OF((z_streamp strm));\n"
       "void f __P((int a));\n",
       "deflate\t1\tp\ninflateEnd\t2\tp\nf\t3\tp\n"},
      // Without "((" after it, or first in its statement, the word is a
      // name like any other.
      {"the same words as names",
       "int OF;\n"
       "int PARAMS(int a);\n"
       "__P((int a));\n",
       "OF\t1\tV\nPARAMS\t2\tp\n__P\t3\tp\n"},
  };
  ExpectRecords(cases);
}

TEST(StatementRules, PAREN_NAMES) {
  const HeaderCase cases[] = {
      {"parenthesised names",
       "LUA_API int (lua_gettop) (lua_State *L);\n"
       "LUA_API void  (lua_settop) (lua_State *L, int idx);\n"
       "int after;\n",
       "lua_gettop\t1\tp\nlua_settop\t2\tp\nafter\t3\tV\n"},
      {"a macro that makes the name",
       "int VG_(newMap) (int a);\n"
       "BOOLEAN\n"
       "RTLVERLIB_DDI(RtlIsNtDdiVersionAvailable)(\n"
       "  IN ULONG Version);\n",
       "newMap\t1\tp\nRtlIsNtDdiVersionAvailable\t3\tp\n"},
      // The splitter drops a double-byte character outside literals.
      {"a double-byte character beside the name",
       "int (\x82\xa0name) (int);\n"
       "int (fn\x82\xa0) (int);\n",
       "name\t1\tp\nfn\t2\tp\n"},
      // No parameter list after them, or no single word in them: the
      // parentheses are read as before.
      {"other parentheses",
       "int (g);\n"
       "void (*fp)(int);\n"
       "int after;\n",
       "int\t1\tp\nvoid\t2\tp\nafter\t3\tV\n"},
  };
  ExpectRecords(cases);
}

TEST(StatementRules, TYPEDEF_PAREN_NAME) {
  const HeaderCase cases[] = {
      {"pointer macro in the parentheses",
       "typedef void (APIENTRYP PFNGLCLEARPROC)(GLbitfield mask);\n"
       "typedef BOOL (CALLBACK *DLGPROC)(HWND);\n"
       "typedef int (WINAPI FARPROC2)(void);\n",
       "PFNGLCLEARPROC\t1\tt\nDLGPROC\t2\tt\nFARPROC2\t3\tt\n"},
      // The name is taken only where a parameter list follows the
      // parentheses; a "*" with no word after it leaves none.
      {"parentheses that name no function type",
       "typedef DECLARE_HANDLE(HFOO);\n"
       "typedef int (CALLBACK *)(void), INTS[2];\n"
       "typedef void (__stdcall *const PFNA)(int), (WINAPI PFNB)(int);\n",
       "DECLARE_HANDLE\t1\tt\nint\t2\tt\nINTS\t2\tt\nPFNA\t3\tt\nPFNB\t3\tt\n"},
  };
  ExpectRecords(cases);
}

// The heads and methods of COM interfaces hold their names in their
// parentheses: they are left to their own rules, not passed over as
// wrappers.
TEST(StatementRules, COMWordsAreNoWrappers) {
  for (const char* line : {"STDMETHOD_(ULONG, AddRef)(THIS) PURE;\n",
                           "DECLARE_INTERFACE_(IFoo, IUnknown)\n",
                           "DECLARE_INTERFACE_IID_(IFoo, IUnknown, \"1234\")\n"}) {
    const std::string text = line;
    StatementPrefixes prefixes;
    prefixes.StartLine(text);
    const std::string_view word = std::string_view(text).substr(0, text.find('('));
    EXPECT_FALSE(prefixes.PassesOver(word, 0, 0, true)) << line;
  }
  const std::string text = "STDAPI_(ULONG) Get(void);\n";
  StatementPrefixes prefixes;
  prefixes.StartLine(text);
  EXPECT_TRUE(prefixes.PassesOver(std::string_view(text).substr(0, 7), 0, 0, true));
}
