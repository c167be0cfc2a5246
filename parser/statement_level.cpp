#include "parser/statement_level.h"

#include <string_view>

#include "parser/com_interfaces.h"
#include "text/literal_scan.h"

// Tokens are compared with literal views: lengths first, no strlen.
using std::string_view_literals::operator""sv;

bool IsEndingDirective(std::string_view token) {
  return token == "#if"sv || token == "#ifdef"sv || token == "#ifndef"sv || token == "#else"sv ||
         token == "#endif"sv || token == "#include"sv || token == "#undef"sv ||
         token == "#pragma"sv;
}

namespace {

enum class Keyword { kHandled, kCollected, kPlain };

// The keywords of the statement level: a directive ends the statement,
// "extern", "namespace" and "enum" open their context and are done with; the
// others open theirs and are collected like any token (kCollected). Opening
// a context replaces what is on top, a class context included. "class" and
// "struct" push their context and still count as plain words.
Keyword DispatchKeyword(ScanState& scan, std::string_view token) {
  if (token[0] == '#' && IsEndingDirective(token)) {
    scan.EndStatementAndLine();  // the rest of the directive line says nothing
    return Keyword::kHandled;
  }
  if (token == "extern"sv) {
    scan.OpenExtern();
    return Keyword::kHandled;
  }
  if (token == "namespace"sv) {
    scan.OpenContext(ContextKind::Namespace);
    return Keyword::kHandled;
  }
  // In a parameter list these only name a parameter's type.
  if (!scan.after_paren) {
    if (token == "enum"sv) {
      scan.PushEnum(scan.depths.brace());
      return Keyword::kHandled;
    }
    if (scan.top() == ContextKind::Class &&
        (token == "class"sv || token == "struct"sv || token == "union"sv)) {
      // A type declared in a class body: the members after it stay members.
      scan.PushNested(token == "class"sv ? 'c' : 's');
    } else if (token == "class"sv) {
      scan.PushContext(ContextKind::Class);
    } else if (token == "struct"sv) {
      // A structure with a base is read as a class, its members too.
      scan.PushContext(StructHasBase(scan) ? ContextKind::Class : ContextKind::Struct);
    }
  }
  if (token == "#define"sv) {
    scan.OpenContext(ContextKind::Define);
  } else if (token == "typedef"sv) {
    scan.OpenTypedef();
  } else if (token == "using"sv) {
    scan.OpenUsing();
  } else if (token == "template"sv) {
    scan.OpenTemplate();
  } else if ((token == "inline"sv || token == "AFX_INLINE"sv) && scan.top() != ContextKind::Class) {
    // An inline member is read as any member with a body is.
    scan.OpenInline();
  } else if (token == "END_MESSAGE_MAP"sv) {
    scan.EndStatement();
  } else {
    return Keyword::kPlain;
  }
  return Keyword::kCollected;
}

// Follows the parentheses and brackets of the statement and collects its
// tokens for the analysis at its ";".
void CollectStatementToken(ScanState& scan, const ScanToken& token) {
  ScanDepths& depths = scan.depths;
  depths.CountStatementToken(token.counts);
  if (token.text == ";"sv) {
    scan.EndDeclaration();
    return;
  }
  if (token.text == "}"sv) return;
  if (depths.paren() == 0) {
    if (token.text == "<"sv && !scan.prefixes.in_operator_name()) {
      scan.in_template_args = true;
    } else if (!scan.in_template_args) {
      scan.CollectToken(token.text);
    }
  } else if (depths.paren() > 0 && token.text == "("sv) {
    // A parameter list reaches the analysis as "(", "D2", ")".
    scan.after_paren = true;
    scan.body_opened = false;
    if (depths.previous_paren() == 0) {
      scan.statement_tokens.emplace_back("(");
      scan.statement_tokens.emplace_back("D2");
    }
  }
}

}  // namespace

// A token at brace depth 0, or one of a class body.
void TakeStatementLevel(ScanState& scan, const ScanToken& token) {
  if (scan.in_template_args) {
    if (token.text == ">"sv) scan.in_template_args = false;
    return;
  }
  if (scan.depths.paren() == 0 && PassOverMethodMacro(scan, token)) return;
  if (scan.prefixes.PassesOver(token.text, scan.depths.brace(), scan.depths.paren(),
                               scan.statement_tokens.empty())) {
    return;
  }
  switch (DispatchKeyword(scan, token.text)) {
    case Keyword::kHandled:
      return;
    case Keyword::kPlain:
      if (token.text != ";"sv && scan.depths.bracket() == 0) scan.current_name.SetView(token.text);
      break;
    case Keyword::kCollected:
      break;
  }
  CollectStatementToken(scan, token);
}

void TakeGeneral(ScanState& scan, const ScanToken& token) {
  ScanDepths& depths = scan.depths;
  // The end of a linkage block or namespace: the declarations after it stay
  // at the depth they had before it.
  if (token.text == "}"sv && depths.CloseUncountedBlock()) return;
  scan.record_text.SetView(token.text);
  depths.CountBraces(token.counts);
  if (depths.brace() == 0 || scan.top() == ContextKind::Class) {
    TakeStatementLevel(scan, token);
  } else if (depths.brace() == 1 && token.text == "{"sv && depths.paren() == 1 &&
             depths.previous_paren() == 0) {
    scan.statement_tokens.emplace_back("D1");
  }
}
