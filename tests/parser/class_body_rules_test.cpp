// The scanner's rules for class bodies read whole, each a table of headers
// and the exact records `rukc-records scan` prints for them.
#include <gtest/gtest.h>

#include <string>

#include "parser/scan_cases.h"

using scan_cases::ExpectRecords;
using scan_cases::HeaderCase;

TEST(ClassBodyRules, CLASS_MEMBER_CONTEXTS) {
  const HeaderCase cases[] = {
      {"member typedef keeps the class context",
       "class CTrayDialog : public CTrayDialogBase\n"
       "{\n"
       "\ttypedef CDialogMinTrayBtn<CResizableDialog> CTrayDialogBase;\n"
       "public:\n"
       "\tCTrayDialog();\n"
       "\tint m_nCount;\n"
       "};\n"
       "int after;\n",
       "CTrayDialog\t1\tc\nCTrayDialogBase\t3\tt\nm_nCount\t6\tV\nafter\t8\tV\n"},
      {"inline members read like members with a body",
       "class CIP {\n"
       "public:\n"
       "\tinline void SetIP(int a) { m_ip = a; }\n"
       "\tinline int GetIP() const\n"
       "\t{\n"
       "\t\treturn m_ip;\n"
       "\t}\n"
       "\tint m_ip;\n"
       "};\n",
       "CIP\t1\tc\nSetIP\t3\tp\nGetIP\t4\tp\nm_ip\t8\tV\n"},
      {"using declaration, using alias, nested template angles",
       "class CParser : public Base {\n"
       "\tusing Base::ParseText;\n"
       "\tusing Str = std::basic_string<char>;\n"
       "\ttemplate<typename T, typename U = std::vector<T> >\n"
       "\tvoid Put(T t);\n"
       "\tint m_n;\n"
       "};\n"
       "using Alias = int;\n"
       "int z;\n",
       "CParser\t1\tc\nStr\t3\tt\nPut\t5\tp\nm_n\t6\tV\nAlias\t8\tt\nz\t9\tV\n"},
      {"member typedef of a struct and of a function pointer",
       "class C {\n"
       "\ttypedef struct tagIn { int a; } IN, *PIN;\n"
       "\ttypedef void (*PFN)(int);\n"
       "\tint m;\n"
       "};\n",
       "C\t1\tc\ntagIn\t2\ts\nIN\t2\tt\nPIN\t2\tt\nPFN\t3\tt\nm\t4\tV\n"},
      // At file level the contexts are what they were.
      {"a file-level typedef", "typedef int INT2;\nint after;\n", "INT2\t1\tt\nafter\t2\tV\n"},
      {"a file-level template ends at its first >",
       "template <class T, class U = V<T> > class CPair;\nint after;\n",
       "CPair\t1\tc\nafter\t2\tV\n"},
      {"using namespace records nothing", "using namespace std;\nusing std::swap;\nint u;\n",
       "u\t3\tV\n"},
      {"a member typedef of an enumeration",
       "class C {\n\ttypedef enum { A, B } AB;\n\tint m;\n};\n",
       "C\t1\tc\nA\t2\te\nB\t2\te\nAB\t2\tt\nm\t3\tV\n"},
      {"two member contexts in turn",
       "class C {\n\ttypedef int T1;\n\tusing T2 = long;\n\ttemplate <class T> T Get();\n"
       "\tint m;\n};\nint after;\n",
       "C\t1\tc\nT1\t2\tt\nT2\t3\tt\nGet\t4\tp\nm\t5\tV\nafter\t7\tV\n"},
  };
  ExpectRecords(cases);
}

TEST(ClassBodyRules, NESTED_TYPES) {
  const HeaderCase cases[] = {
      {"nested struct, anonymous union, forward class",
       "class CList {\n"
       "\tstruct Node {\n"
       "\t\tNode* next;\n"
       "\t} m_head, *m_tail;\n"
       "\tunion {\n"
       "\t\tint i;\n"
       "\t\tfloat f;\n"
       "\t} m_u;\n"
       "\tclass Iter;\n"
       "\tint m_count;\n"
       "};\n"
       "int after;\n",
       "CList\t1\tc\nNode\t2\ts\nm_head\t4\tV\nm_tail\t4\tV\nm_u\t8\tV\nIter\t9\tc\n"
       "m_count\t10\tV\nafter\t12\tV\n"},
      {"elaborated type in a member, friend class, array declarators",
       "class C {\n"
       "\tstruct tm* GetTime();\n"
       "\tfriend class D;\n"
       "\tstruct { int x, y; } m_pt[2], m_q;\n"
       "\tint m_last;\n"
       "};\n",
       "C\t1\tc\ntm\t2\ts\nGetTime\t2\tp\nD\t3\tc\nm_pt\t4\tV\nm_q\t4\tV\nm_last\t5\tV\n"},
      {"template friend class in a class body",
       "class C {\n"
       "\ttemplate<class T> friend class X;\n"
       "\tint m;\n"
       "};\n",
       "C\t1\tc\nX\t2\tc\nm\t3\tV\n"},
      // The members of a nested body are not read; a union at file level
      // opens nothing, as before.
      {"a nested class with a method body and an enumeration",
       "class COuter {\n"
       "\tclass CInner : public CBase {\n"
       "\t\tvoid Run() { if (a) { b(); } }\n"
       "\t\tenum { INNER_A };\n"
       "\t};\n"
       "\tint m_after;\n"
       "};\n",
       "COuter\t1\tc\nCInner\t2\tc\nm_after\t6\tV\n"},
      {"a union at file level", "union U { int a; } g_u;\nint after;\n",
       "g_u\t1\tV\nafter\t2\tV\n"},
  };
  ExpectRecords(cases);
}

TEST(ClassBodyRules, COM_INTERFACES) {
  const HeaderCase cases[] = {
      {"MIDL_INTERFACE line then the interface head",
       "MIDL_INTERFACE(\"00000000-0000-0000-C000-000000000046\")\n"
       "IUnknown\n"
       "{\n"
       "public:\n"
       "\tvirtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **ppv) = 0;\n"
       "\tvirtual ULONG STDMETHODCALLTYPE AddRef( void) = 0;\n"
       "};\n"
       "int after;\n",
       "IUnknown\t2\tc\nQueryInterface\t5\tp\nAddRef\t6\tp\nafter\t8\tV\n"},
      {"DECLARE_INTERFACE_ with STDMETHOD members",
       "DECLARE_INTERFACE_(IDropSource, IUnknown)\n"
       "{\n"
       "\tSTDMETHOD(QueryInterface)(THIS_ REFIID riid, void **ppv) PURE;\n"
       "\tSTDMETHOD_(ULONG,AddRef)(THIS) PURE;\n"
       "\tSTDMETHOD(GiveFeedback)(THIS_ DWORD dwEffect) PURE;\n"
       "};\n"
       "int after;\n",
       "IDropSource\t1\tc\nQueryInterface\t3\tp\nAddRef\t4\tp\nGiveFeedback\t5\tp\n"
       "after\t7\tV\n"},
      {"struct with a base clause, DECLSPEC_UUID head",
       "struct IFoo : public IUnknown {\n"
       "\tvirtual HRESULT Bar(int x) = 0;\n"
       "\tint m_n;\n"
       "};\n"
       "struct POINT2 { int x; int y; };\n"
       "interface DECLSPEC_UUID(\"1234\") DECLSPEC_NOVTABLE IBaz : public IUnknown\n"
       "{\n"
       "\tSTDMETHOD(Go)(void) PURE;\n"
       "};\n",
       "IFoo\t1\tc\nBar\t2\tp\nm_n\t3\tV\nPOINT2\t5\ts\nIBaz\t6\tc\nGo\t8\tp\n"},
      {"STDMETHOD members with bodies; head on one line with its brace",
       "DECLARE_INTERFACE_(IA,IUnknown) {\n"
       "\tSTDMETHOD(Read)(void *p, ULONG n)\n"
       "\t{\n"
       "\t\treturn E_NOTIMPL;\n"
       "\t}\n"
       "\tSTDMETHOD_(ULONG, Release)() { return 1; }\n"
       "\tint m_after;\n"
       "};\n"
       "int after;\n",
       "IA\t1\tc\nRead\t2\tp\nRelease\t6\tp\nm_after\t7\tV\nafter\t9\tV\n"},
      {"DECLARE_INTERFACE and a DECLSPEC_UUID head of its own",
       "DECLARE_INTERFACE(IPlain)\n{\n\tSTDMETHOD(Run)(THIS) PURE;\n};\n"
       "DECLSPEC_UUID(\"5678\") DECLSPEC_NOVTABLE\nIOther : public IUnknown\n{\n"
       "\tSTDMETHOD_(BOOL, IsOn)(THIS) PURE;\n};\n",
       "IPlain\t1\tc\nRun\t3\tp\nIOther\t6\tc\nIsOn\t8\tp\n"},
      {"a qualified base is no base clause", "struct A::B c;\nint after;\n",
       "A::B\t1\ts\nafter\t2\tV\n"},
      {"a head that is not first on its line is no head",
       "int x; MIDL_INTERFACE(\"1\") IFoo\nint after;\n", "x\t1\tV\nafter\t2\tV\n"},
  };
  ExpectRecords(cases);
}

TEST(ClassBodyRules, MACRO_CALL_LINES) {
  const HeaderCase cases[] = {
      {"MFC macro lines in a class and namespace macros",
       "class CFoo : public CWnd\n"
       "{\n"
       "\tDECLARE_DYNAMIC(CFoo)\n"
       "public:\n"
       "\tCFoo();\n"
       "\tint m_a;\n"
       "\tDECLARE_MESSAGE_MAP()\n"
       "\tint m_b;\n"
       "};\n"
       "NAMESPACE_BEGIN(x)\n"
       "int g_c;\n"
       "NAMESPACE_END(x)\n",
       "CFoo\t1\tc\nm_a\t6\tV\nm_b\t8\tV\ng_c\t11\tV\n"},
      // Its body at file level then closes the function: f, and the
      // declaration after it is its own.
      {"a function head followed by its body is kept",
       "int Twice(int n)\n"
       "{\n"
       "\treturn n * 2;\n"
       "}\n"
       "int g;\n"
       "int h;\n",
       "Twice\t1\tf\ng\t5\tV\nh\t6\tV\n"},
      {"constructor with an initialiser list on the next line is kept",
       "class B {\n"
       "public:\n"
       "\tB(int a)\n"
       "\t\t: m_a(a) {}\n"
       "\tint m_a;\n"
       "};\n",
       "B\t1\tc\nm_a\t5\tV\n"},
      // What follows a held line decides; lines without tokens do not.
      {"a held head goes on after a blank line and a comment",
       "CFunc(int a)\n\n// note\n{\n}\nint g;\nint h;\n", "CFunc\t1\tf\ng\t6\tV\nh\t7\tV\n"},
      {"a method head held before const",
       "class C {\n\tGetA(int i)\n\tconst;\n\tint m;\n};\n", "C\t1\tc\nGetA\t2\tp\nm\t4\tV\n"},
      {"a held line before a directive and before a }",
       "class C {\n\tDECLARE_X(C)\n#pragma pack(1)\n\tDECLARE_Y()\n};\nint after;\n",
       "C\t1\tc\nafter\t6\tV\n"},
      {"a line that ends in a ; or goes on is no macro call line",
       "FOO(a);\nBAR(b) int c;\n", "FOO\t1\tp\nBAR\t2\tp\n"},
      {"a held line at the end of the file records nothing", "int a;\nFOO(x)\n", "a\t1\tV\n"},
  };
  ExpectRecords(cases);
}

TEST(ClassBodyRules, CLASS_NAME_LAST) {
  const HeaderCase cases[] = {
      {"final is no name", "class DLLX CFinal final : public CBase {\n};\n", "CFinal\t1\tc\n"},
      {"export macros before the class name",
       "class CRYPTOPP_DLL HexDecoder : public BaseN_Decoder\n"
       "{\n"
       "};\n"
       "class AFX_EXT_CLASS __declspec(novtable) CMyDlg : public CDialog {\n"
       "};\n"
       "class CRC32 : public HashTransformation {\n"
       "};\n"
       "class DLL_MACRO NOVTABLE_MACRO Name\n"
       "{\n"
       "};\n"
       "class Fwd;\n",
       "HexDecoder\t1\tc\nCMyDlg\t4\tc\nCRC32\t6\tc\nName\t8\tc\nFwd\t11\tc\n"},
      {"a nested head and a template head",
       "class C {\n\tstruct DLLX Inner : public Base { int a; } m_in;\n};\n"
       "template <class T> class EXPORT_T CList : public CBase<T> {\n};\n",
       "C\t1\tc\nInner\t2\ts\nm_in\t2\tV\nCList\t4\tc\n"},
      {"the name on the line after a MIDL head",
       "MIDL_INTERFACE(\"1\") DECLSPEC_NOVTABLE\nIFoo : public IUnknown\n{\n};\n", "IFoo\t2\tc\n"},
      // A "*" ends the head: what follows it is a declarator.
      {"a pointer after the class name", "class CFoo *g_pFoo;\nint after;\n",
       "CFoo\t1\tc\nafter\t2\tV\n"},
  };
  ExpectRecords(cases);
}

TEST(ClassBodyRules, DEFINE_ANY_DEPTH) {
  const HeaderCase cases[] = {
      {"define in a class, an enumeration and a struct body",
       "class C {\n"
       "#define C_MAX 10\n"
       "\tint m_a;\n"
       "};\n"
       "enum E {\n"
       "#define E_FIRST A\n"
       "\tA, B\n"
       "};\n"
       "struct S {\n"
       "#define S_SIZE(x) ((x) * 2)\n"
       "\tint s;\n"
       "};\n"
       "int after;\n",
       "C\t1\tc\nC_MAX\t2\td\nm_a\t3\tV\nE\t5\tg\nE_FIRST\t6\td\nA\t7\te\nB\t7\te\nS\t9\ts\n"
       "S_SIZE\t10\td\nafter\t13\tV\n"},
      {"define inside an inline function body",
       "inline int f(int a)\n"
       "{\n"
       "#define F_LOCAL 3\n"
       "\treturn a + F_LOCAL;\n"
       "}\n"
       "int g;\n",
       "f\t1\tf\nF_LOCAL\t3\td\ng\t6\tV\n"},
      {"file-level define as before", "#define TOP 1\nint x;\n", "TOP\t1\td\nx\t2\tV\n"},
      // The value is no code: its braces open no body.
      {"a define with braces in a method body",
       "class C {\n\tvoid f(int a) {\n#define OPEN {\n\t}\n\tint m;\n};\n",
       "C\t1\tc\nOPEN\t3\td\nf\t2\tp\nm\t5\tV\n"},
  };
  ExpectRecords(cases);
}

TEST(ClassBodyRules, BODY_ENDS_FUNCTION) {
  const HeaderCase cases[] = {
      {"file-level function bodies",
       "int Twice(int n)\n"
       "{\n"
       "\treturn n * 2;\n"
       "}\n"
       "int g;\n"
       "static void Hello(void) { puts(\"x\"); }\n"
       "int h;\n",
       "Twice\t1\tf\ng\t5\tV\nHello\t6\tf\nh\t7\tV\n"},
      {"nested blocks and else in file-level bodies",
       "__forceinline void TermAnd(PKSGATE g)\n"
       "{\n"
       "\tif (Get(g)) {\n"
       "\t\tOn(g);\n"
       "\t} else {\n"
       "\t\tOff(g);\n"
       "\t}\n"
       "}\n"
       "void One(int a) { if (a) { a++; } }\n"
       "typedef PVOID BAG;\n"
       "int v;\n",
       "TermAnd\t1\tf\nOne\t9\tf\nBAG\t10\tt\nv\t11\tV\n"},
      {"braces inside the argument list are no body", "int a = foo({1, 2});\nint b;\n",
       "a\t1\tp\nb\t2\tV\n"},
      {"typedef struct after a macro call line is untouched",
       "FOO(x)\n"
       "typedef struct tagA {\n"
       "\tint a;\n"
       "} A;\n"
       "int z;\n",
       "tagA\t2\ts\nA\t4\tt\nz\t5\tV\n"},
      // A method defined outside its class is a method; an inline function
      // and a method body in a class body close as before.
      {"a method body at file level, in a namespace, and an inline one",
       "void CFoo::Run(int a)\n{\n\tif (a) { a--; }\n}\n"
       "namespace n {\nint Count() { return 1; }\n}\n"
       "inline int Twice(int n) { return n * 2; }\n"
       "class C {\n\tvoid f() { if (a) { b(); } }\n\tint m;\n};\n",
       "CFoo::Run\t1\tf\nCount\t6\tf\nTwice\t8\tf\nC\t9\tc\nf\t10\tp\nm\t11\tV\n"},
  };
  ExpectRecords(cases);
}

TEST(ClassBodyRules, EXTERN_DECLS) {
  const HeaderCase cases[] = {
      {"extern variables",
       "extern HWND g_hWnd;\n"
       "extern PFileVar LogVar, SendVar;\n"
       "extern char g_buf[256];\n"
       "extern \"C\" int g_c;\n"
       "extern std::vector<int> g_v;\n"
       "int after;\n",
       "g_hWnd\t1\tV\nLogVar\t2\tV\nSendVar\t2\tV\ng_buf\t3\tT\ng_v\t5\tV\nafter\t6\tV\n"},
      {"extern prototype over several lines",
       "extern BOOL WINAPI DoIt(HWND hWnd,\n"
       "\tint nCount,\n"
       "\tLPCSTR pszText);\n"
       "extern int Simple(int a);\n"
       "int after;\n",
       "DoIt\t1\tx\nSimple\t4\tx\nafter\t5\tV\n"},
      {"linkage block unchanged",
       "extern \"C\" {\n"
       "int f(int a);\n"
       "}\n"
       "int g;\n",
       "f\t2\tp\ng\t4\tV\n"},
      // After the parameter list only its ";" or a body ends it.
      {"attributes after the parameter list, and a body",
       "extern int Attr(int a) __attribute__((nothrow));\n"
       "extern int Body(int a) { return a; }\n"
       "int after;\n",
       "Attr\t1\tx\nBody\t2\tx\nafter\t3\tV\n"},
      {"a directive line ends a head that never comes to its ;",
       "extern int Broken(int a)\n#ifdef X\n#endif\nextern \"C\" {\nint f(int a);\n}\nint g;\n",
       "Broken\t1\tx\nf\t5\tp\ng\t7\tV\n"},
      {"a spaced define of an extern head is a define",
       "#ifndef M\n# define M(x) extern N(x)\n#endif\nextern \"C\" {\nint f(int a);\n}\nint g;\n",
       "M\t2\td\nf\t5\tp\ng\t7\tV\n"},
      {"an extern variable over two lines", "extern const char*\n\tg_pszName;\nint after;\n",
       "g_pszName\t2\tV\nafter\t3\tV\n"},
  };
  ExpectRecords(cases);
}
