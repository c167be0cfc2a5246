// The declaration scan: one pass over the logical lines of a header,
// following braces, parentheses and keyword contexts. It relies on one
// statement per line, braces for bodies and ";" for the end of a
// declaration; what it misses beyond that, it misses on purpose.
#include "parser/declaration_scanner.h"

#include <string>
#include <string_view>

#include "parser/declaration_scan.h"
#include "parser/parser.h"
#include "platform/console.h"
#include "reader/my_file.h"
#include "text/char_tests.h"
#include "text/literal_scan.h"
#include "text/word_splitter.h"

// Tokens are compared with literal views: lengths first, no strlen.
using std::string_view_literals::operator""sv;

namespace {

constexpr std::size_t kMaxToken = 255;
constexpr const char kTokenOverrun[] =
    "buffer overrun>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>\n";

constexpr const char kDirectives[] = "#if,#ifdef,#ifndef,#else,#endif,#include,#undef,#pragma";

void EndStatement(DeclarationScan* scan) {
  scan->lineActive = false;
  DropDeclaration(scan);
  scan->statementStart = true;
}

// A token at brace depth 0, or one of a class body.
void HandleStatementLevel(DeclarationScan* scan, const std::string& token) {
  if (scan->inTemplateArgs) {
    if (token == ">"sv) scan->inTemplateArgs = false;
    return;
  }
  // Every directive of the list begins with "#": other tokens need no search.
  if (token[0] == '#' && !MatchListWord(token, kDirectives).empty()) {
    EndStatement(scan);  // the rest of the directive line says nothing
    return;
  }
  if (token == "extern"sv) {
    scan->contexts.SetTop(ContextKind::Extern);
    return;
  }
  if (token == "enum"sv) {
    scan->contexts.Push(ContextKind::Enum);
    scan->enumDepth = scan->braceDepth;
    return;
  }
  if (!scan->afterParen) {
    if (token == "class"sv) {
      scan->contexts.Push(ContextKind::Class);
    } else if (token == "struct"sv) {
      scan->contexts.Push(ContextKind::Struct);
    }
  }
  // Setting the top replaces what is there, a class context included; the
  // keyword itself is collected like any other token.
  if (token == "#define"sv) {
    scan->contexts.SetTop(ContextKind::Define);
  } else if (token == "typedef"sv) {
    scan->contexts.SetTop(ContextKind::Typedef);
  } else if (token == "using"sv) {
    scan->contexts.SetTop(ContextKind::Using);
  } else if (token == "template"sv) {
    scan->contexts.SetTop(ContextKind::Template);
  } else if (token == "inline"sv || token == "AFX_INLINE"sv) {
    scan->contexts.SetTop(ContextKind::Inline);
  } else if (token == "END_MESSAGE_MAP"sv) {
    DropDeclaration(scan);
    scan->statementStart = true;
  } else if (token != ";"sv && scan->bracketDepth == 0) {
    scan->currentName = token;
  }

  scan->previousParenDepth = scan->parenDepth;
  scan->parenDepth += ParenBalance(token);
  scan->bracketDepth += BracketBalance(token, '[', ']');

  if (token == ";"sv) {
    scan->statementTokens.emplace_back(";");
    scan->parenDepth = 0;
    EmitDeclaredNames(scan, false);
    EndStatement(scan);
    scan->afterParen = false;
    return;
  }
  if (token == "}"sv) return;
  if (scan->parenDepth == 0) {
    if (token == "<"sv) {
      scan->inTemplateArgs = true;
    } else if (!scan->inTemplateArgs) {
      scan->statementTokens.push_back(token);
      scan->registry.Add(token, scan->lineNumberText);
    }
  } else if (scan->parenDepth > 0 && token == "("sv) {
    // A parameter list reaches the analysis as "(", "D2", ")".
    scan->afterParen = true;
    scan->bodyOpened = false;
    if (scan->previousParenDepth == 0) {
      scan->statementTokens.emplace_back("(");
      scan->statementTokens.emplace_back("D2");
    }
  }
}

// While a parameter list is open, the braces of every token of the line
// are followed, so that the closing brace of a method body written in a
// class body ends that method's declaration.
void TrackBody(DeclarationScan* scan, const std::string& token) {
  if (token == "{"sv) {
    scan->bodyOpened = true;
    scan->contexts.Push(ContextKind::None);
    ++scan->bodyDepth;
  } else if (token == "}"sv) {
    --scan->bodyDepth;
    if (scan->bodyOpened && scan->bodyDepth == 1 && scan->contexts.top() != ContextKind::Enum) {
      if (!scan->statementTokens.empty()) scan->statementTokens.pop_back();
      scan->statementTokens.emplace_back(";");
      EmitDeclaredNames(scan, false);
      scan->lineActive = false;
      DropDeclaration(scan);
      scan->afterParen = false;
      scan->bodyOpened = false;
      scan->braceDepth = 1;
    }
    scan->contexts.Pop();
  }
}

void HandleToken(DeclarationScan* scan, std::size_t i) {
  const std::string& token = scan->lineTokens[i];
  if (token.size() > kMaxToken) platform::WriteOut(kTokenOverrun);
  if (scan->afterParen) TrackBody(scan, token);
  if (!scan->lineActive) return;
  if (!token.empty() && token[0] == '"') return;  // string literals take no part, braces included
  if (scan->contexts.top() == ContextKind::None) {
    HandleGeneral(scan, i);
  } else {
    HandleKeywordContext(scan, i);
  }
}

}  // namespace

void Advance(DeclarationScan* scan, const std::string& token) {
  scan->braceDepth += BraceBalance(token);
}

void DropDeclaration(DeclarationScan* scan) {
  scan->statementTokens.clear();
  scan->registry.Clear();
}

void AddRecord(DeclarationScan* scan) {
  AddUniqueRecord(scan->records, scan->recordText, '\t', scan->allowDuplicates);
}

void AddLineRecord(DeclarationScan* scan, const std::string& name, char kind) {
  std::string& record = scan->recordText;
  record.assign(name).push_back('\t');
  record.append(scan->lineNumberText).push_back('\t');
  record.push_back(kind);
  AddRecord(scan);
}

void EmitDeclaredNames(DeclarationScan* scan, bool as_enumerators) {
  ParserCType::AnalyzeDeclaration(scan->statementTokens, &scan->entries);
  std::string name, kind;
  for (const std::string& entry : scan->entries) {
    ParserC::SplitEntry(entry, &name, &kind);
    // A name never collected (one inside parentheses) keeps whatever the
    // current name holds.
    scan->registry.Find(name, &scan->currentName);
    std::string& record = scan->recordText;
    record.assign(name).push_back('\t');
    record.append(scan->currentName).push_back('\t');
    record.append(as_enumerators ? std::string("e") : kind);
    AddRecord(scan);
  }
}

void HandleGeneral(DeclarationScan* scan, std::size_t i) {
  const std::string& token = scan->lineTokens[i];
  if (token == "}"sv && !scan->linkageDepths.empty() &&
      scan->linkageDepths.back() == scan->braceDepth) {
    // The end of a linkage block: the declarations after it stay at the
    // depth they had before it.
    scan->linkageDepths.pop_back();
    return;
  }
  scan->recordText = token;
  Advance(scan, token);
  if (scan->braceDepth == 0 || scan->contexts.top() == ContextKind::Class) {
    HandleStatementLevel(scan, token);
  } else if (scan->braceDepth == 1 && token == "{"sv && scan->parenDepth == 1 &&
             scan->previousParenDepth == 0) {
    scan->statementTokens.emplace_back("D1");
  }
}

void ScanLine(DeclarationScan* scan, LineKind kind) {
  bool has_newline = EndsWithChar(scan->lineText, '\n');
  if (kind == LineKind::Code) {
    // Joined in place: a macro of many continued lines costs its length once.
    if (scan->continued) {
      scan->workText.append(scan->lineText);
      scan->lineText.swap(scan->workText);
      scan->continued = false;
    }
    if (CharFromEnd(scan->lineText, '\\', 1) != kNoPosition) {
      scan->workText.swap(scan->lineText);
      scan->workText.resize(scan->workText.size() - 2);
      scan->continued = true;
    }
  }
  if (!scan->continued && kind == LineKind::Code) {
    if (scan->braceDepth == 0 && scan->statementStart) {
      // A declaration broken after its "=" goes on on the next line.
      bool after_equals =
          !scan->statementTokens.empty() && scan->statementTokens.back() == "="sv;
      if (!after_equals) {
        DropDeclaration(scan);
        scan->afterParen = false;
        scan->statementStart = false;
      }
    }
    GetWord(scan->lineText, &scan->lineTokens);
    if (!scan->lineTokens.empty()) {
      scan->bodyDepth = scan->braceDepth;
      scan->lineActive = true;
      scan->lineNumberText = std::to_string(scan->lineNumber);
      for (std::size_t i = 0, n = scan->lineTokens.size(); i < n; ++i) HandleToken(scan, i);
    }
  }
  if (has_newline) ++scan->lineNumber;
}

bool ScanDeclarationsIn(const std::string& path, bool allow_duplicates, RecordList* records) {
  CMyFile reader;
  if (!reader.Open(path)) return false;
  DeclarationScan scan(allow_duplicates, records);
  LineKind kind = LineKind::Code;
  try {
    while (reader.ReadLine(&scan.lineText, &kind)) ScanLine(&scan, kind);
  } catch (...) {
    // Running out of memory on a line ends the scan; what was recorded stays.
  }
  return true;
}
