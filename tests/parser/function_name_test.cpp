#include "parser/function_name.h"

#include <gtest/gtest.h>

#include "text/diagnostics.h"

TEST(GetFunctionName, NameBeforeTheParameterList) {
  struct Case {
    const char* declaration;
    bool found;
    const char* name;  // what `name` holds afterwards ("keep" when untouched)
  } cases[] = {
      // The heads of the scanner's typical lines, without their "{" or ";".
      {"void CMainFrame::OnSize ( UINT nType , int cx , int cy )", true, "CMainFrame::OnSize"},
      {"static int Compare ( const void * a , const void * b )", true, "Compare"},
      {"template < class T > void Swap ( T & a , T & b )", true, "Swap"},
      {"CString operator + ( const CString & s ) const", false, "keep"},
      {"CString CFoo::GetText ( ) const", true, "CFoo::GetText"},
      {"int g_nCount = Init ( )", false, "keep"},
      // No parameter list, or nothing at all.
      {"", false, "keep"},
      {"int g_nCount", false, "keep"},
      // "=" only counts before the first "(": default arguments are fine.
      {"void Draw ( int n = 0 )", true, "Draw"},
      // A text opening with its parameter list names nothing, successfully.
      {"( int a )", true, ""},
      // "operator" and "template" are tested as substrings.
      {"void set_operator_mode ( int m )", false, "keep"},
      {"CFoo & CFoo::operator= ( const CFoo & )", false, "keep"},
      {"void Run ( ) const", true, "Run"},
      // Once a template was seen, every later angle-bracket group is passed
      // over, and nested brackets close at the first ">".
      {"template < class T > CList < T > * Make ( )", true, "Make"},
      {"template < class T , int N > T Max ( T a )", true, "Max"},
      {"my_template_helper < int > Build ( )", true, "Build"},
      {"CFoo::~CFoo ( )", true, "CFoo::~CFoo"},
      {"BOOL AFXAPI AfxHelper ( LPCTSTR p )", true, "AfxHelper"},
  };
  for (const Case& c : cases) {
    std::string name = "keep";
    DiagnosticsText diagnostics;
    EXPECT_EQ(GetFunctionName(c.declaration, &name, &diagnostics), c.found) << c.declaration;
    EXPECT_EQ(diagnostics.text(), "") << c.declaration;
    EXPECT_EQ(name, c.name) << c.declaration;
  }
}
