// The keyword contexts of the declaration scan: each watches for the name
// its keyword introduces, records it, and decides when the context ends.
// "Advance" counts the token's braces; returning without it skips them.
#include <string>
#include <string_view>

#include "parser/declaration_scan.h"
#include "text/literal_scan.h"
#include "text/word_list.h"

// Tokens are compared with literal views: lengths first, no strlen.
using std::string_view_literals::operator""sv;

namespace {

bool Contains(const std::string& token, char c) { return token.find(c) != std::string::npos; }

// The value of a macro is passed over with the rest of its line.
void HandleDefine(DeclarationScan* scan, const std::string& token) {
  if (scan->braceDepth == 0) {
    AddLineRecord(scan, token, 'd');
    scan->lineActive = false;
    scan->contexts.SetTop(ContextKind::None);
    scan->statementStart = true;
  }
  Advance(scan, token);
}

void HandleClass(DeclarationScan* scan, std::size_t i) {
  const std::string& token = scan->lineTokens[i];
  if (scan->braceDepth == 0) {
    if (!scan->nameSeen) {
      // "CFoo:public" is one word: the name ends at the colon.
      scan->workText.assign(token, 0, token.find(':'));
      if (scan->workText != ";"sv) {
        AddLineRecord(scan, scan->workText, 'c');
        scan->nameSeen = true;
      }
    }
    if (Contains(token, ';')) {
      scan->contexts.SetTop(ContextKind::None);
      // After a body ("};") the entry stays; a forward declaration gives
      // its entry back. A ";" first on its line counts as one after no body.
      bool after_body = i > 0 && scan->lineTokens[i - 1] == "}"sv;
      if (!after_body) scan->contexts.Lower();
      scan->nameSeen = false;
      scan->statementStart = true;
    }
    Advance(scan, token);
  } else if (scan->braceDepth == 1) {
    // The members are declarations of their own, read at the statement level.
    if (token == "enum"sv) {
      scan->contexts.Push(ContextKind::Enum);
      scan->enumDepth = 1;
    }
    HandleGeneral(scan, i);
  } else {
    Advance(scan, token);
  }
}

// The type name is the last word at depth 0 outside parentheses before the
// ";", or before the first "[".
void HandleTypedef(DeclarationScan* scan, const std::string& token) {
  if (scan->braceDepth == 0 && scan->parenDepth == 0) {
    if (token == ";"sv) {
      if (!scan->recordText.empty() && !Contains(scan->recordText, '}')) {
        AddLineRecord(scan, scan->currentName, 't');
      }
      scan->contexts.SetTop(ContextKind::None);
      scan->nameSeen = false;
      scan->statementStart = true;
    } else if (token == "("sv) {
    } else if (token == "["sv) {
      scan->nameSeen = true;
    } else if (!scan->nameSeen && scan->bracketDepth == 0) {
      scan->currentName = token;
    }
  }
  Advance(scan, token);
  scan->parenDepth += ParenBalance(token);
}

void EndStructure(DeclarationScan* scan) {
  scan->statementStart = true;
  scan->nameSeen = false;
  DropDeclaration(scan);
}

// The members of a structure body are passed over.
void HandleStruct(DeclarationScan* scan, const std::string& token) {
  if (scan->braceDepth == 0) {
    if (!scan->nameSeen) {
      AddLineRecord(scan, token, 's');
      scan->nameSeen = true;
    }
    if (Contains(token, ';')) {
      scan->contexts.SetTop(ContextKind::None);
      EndStructure(scan);
    }
  } else if (scan->braceDepth == 1 && Contains(token, '}')) {
    scan->contexts.Pop();
    EndStructure(scan);
  }
  Advance(scan, token);
}

// The body is collected whole, commas and values included, and analysed at
// the ";" with every declared name an enumerator.
void HandleEnum(DeclarationScan* scan, const std::string& token) {
  if (scan->braceDepth == scan->enumDepth) {
    if (!scan->nameSeen) {
      if (token == "{"sv) {
        scan->statementTokens.emplace_back("enum");
        scan->nameSeen = true;
      }
    } else if (Contains(token, ';')) {
      WordList& tokens = scan->statementTokens;
      if (!tokens.empty() && tokens.back() == ","sv) tokens.pop_back();
      tokens.push_back(token);
      EmitDeclaredNames(scan, true);
      scan->lineActive = false;
      scan->contexts.Pop();
      DropDeclaration(scan);
      scan->nameSeen = false;
      scan->statementStart = true;
    }
  } else if (scan->braceDepth == scan->enumDepth + 1) {
    if (token != "}"sv && scan->nameSeen) {
      scan->registry.Add(token, scan->lineNumberText);
      scan->recordText = token;
      scan->statementTokens.push_back(token);
    }
  }
  Advance(scan, token);
}

// No token here counts braces: the "{" of a linkage block ends the context
// uncounted, so the block's declarations are read at the depth around it;
// its "}" is paired with it (HandleGeneral).
void HandleExtern(DeclarationScan* scan, std::size_t i) {
  const std::string& token = scan->lineTokens[i];
  if (token[0] == '(') {
    // A "(" first on its line has no name before it.
    if (i > 0) AddLineRecord(scan, scan->lineTokens[i - 1], 'x');
    scan->lineActive = false;
    scan->contexts.SetTop(ContextKind::None);
    scan->statementStart = true;
    return;
  }
  if (!MatchListWord(token, ";,{").empty()) {
    if (token == "{"sv) scan->linkageDepths.push_back(scan->braceDepth);
    scan->lineActive = false;
    DropDeclaration(scan);
  }
  if (!scan->lineActive) {
    scan->contexts.SetTop(ContextKind::None);
    scan->statementStart = true;
  }
}

// Braces are not counted here either; a using inside braces keeps its
// context on top.
void HandleUsing(DeclarationScan* scan, const std::string& token) {
  if (scan->braceDepth != 0) return;
  if (Contains(token, ';')) {
    scan->contexts.SetTop(ContextKind::None);
    scan->lineActive = false;
    DropDeclaration(scan);
    scan->statementStart = true;
  }
}

// The parameter list is passed over up to its first ">".
void HandleTemplate(DeclarationScan* scan, const std::string& token) {
  if (scan->braceDepth == 0 && Contains(token, '>')) {
    scan->contexts.SetTop(ContextKind::None);
    DropDeclaration(scan);
    scan->inTemplateArgs = false;
  }
  Advance(scan, token);
}

// An inline function, head and body, is passed over.
void HandleInline(DeclarationScan* scan, const std::string& token) {
  if (scan->braceDepth == 1 && Contains(token, '}')) {
    scan->lineActive = false;
    scan->contexts.SetTop(ContextKind::None);
    DropDeclaration(scan);
    scan->statementStart = true;
  }
  Advance(scan, token);
}

}  // namespace

void HandleKeywordContext(DeclarationScan* scan, std::size_t i) {
  const std::string& token = scan->lineTokens[i];
  switch (scan->contexts.top()) {
    case ContextKind::None: HandleGeneral(scan, i); break;
    case ContextKind::Define: HandleDefine(scan, token); break;
    case ContextKind::Class: HandleClass(scan, i); break;
    case ContextKind::Typedef: HandleTypedef(scan, token); break;
    case ContextKind::Struct: HandleStruct(scan, token); break;
    case ContextKind::Enum: HandleEnum(scan, token); break;
    case ContextKind::Extern: HandleExtern(scan, i); break;
    case ContextKind::Using: HandleUsing(scan, token); break;
    case ContextKind::Template: HandleTemplate(scan, token); break;
    case ContextKind::Inline: HandleInline(scan, token); break;
  }
}
