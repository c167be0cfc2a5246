#include "parser/keyword_contexts.h"

#include <string_view>

#include "parser/class_name.h"
#include "parser/statement_level.h"
#include "parser/typedef_context.h"
#include "text/char_tests.h"
#include "text/literal_scan.h"
#include "text/word_list.h"

// Tokens are compared with literal views: lengths first, no strlen.
using std::string_view_literals::operator""sv;

// "Advance" counts the token's braces; returning without it skips them.
namespace {

void Advance(ScanState& scan, const ScanToken& token) { scan.depths.CountBraces(token.counts); }

// The value of a macro is passed over with the rest of its line.
void TakeDefine(ScanState& scan, const ScanToken& token) {
  if (scan.depths.brace() == 0) {
    scan.AddLineRecord(token.text, 'd');
    scan.EndContext();
    scan.PassOverLine();
    scan.EndStatementAtNextLine();
  }
  Advance(scan, token);
}

void TakeClass(ScanState& scan, const ScanToken& token, const ScanToken* previous) {
  const std::int32_t brace = scan.depths.brace();
  if (brace == 0) {
    if (!scan.name_seen) {
      // The name is the head's last word before its base or body; without
      // one, the token ("CFoo:public" is one word: the name ends at the
      // colon).
      std::string_view name = ClassNameFrom(scan, scan.token_index);
      if (name.empty()) name = token.text.substr(0, token.text.find(':'));
      scan.work_text.assign(name);
      if (scan.work_text != ";"sv) {
        scan.AddLineRecord(scan.work_text, 'c');
        scan.name_seen = true;
      }
    }
    if (Contains(token.text, ';')) {
      // After a body ("};") the entry stays; a forward declaration gives
      // its entry back. A ";" first on its line counts as one after no body.
      if (previous != nullptr && previous->text == "}"sv) {
        scan.EndContext();
      } else {
        scan.GiveBackContext();
      }
      scan.name_seen = false;
      scan.EndStatementAtNextLine();
    }
    Advance(scan, token);
  } else if (brace == 1) {
    // The members are declarations of their own, read at the statement level.
    if (token.text == "enum"sv && !scan.after_paren) scan.PushEnum(1);
    TakeGeneral(scan, token);
  } else {
    Advance(scan, token);
  }
}

void EndStructure(ScanState& scan) {
  scan.name_seen = false;
  scan.EndStatement();
}

// The members of a structure body are passed over.
void TakeStruct(ScanState& scan, const ScanToken& token) {
  if (scan.depths.brace() == 0) {
    if (!scan.name_seen) {
      scan.AddLineRecord(token.text, 's');
      scan.name_seen = true;
    }
    if (Contains(token.text, ';')) {
      scan.EndContext();
      EndStructure(scan);
    }
  } else if (scan.depths.brace() == 1 && Contains(token.text, '}')) {
    scan.PopContext();
    EndStructure(scan);
  }
  Advance(scan, token);
}

// The enumeration's own name is its first word (after "class" or "struct"
// of a scoped one), cut at a ":" of its base type. The body is collected
// whole, commas and values included, and analysed at the ";" with every
// declared name an enumerator; a ";" before any body ends the context (a
// variable of the enumeration's type).
void TakeEnum(ScanState& scan, const ScanToken& token) {
  std::string_view text = token.text;
  const std::int32_t brace = scan.depths.brace();
  if (brace == scan.depths.enumeration()) {
    if (!scan.name_seen) {
      if (text == "{"sv) {
        scan.statement_tokens.emplace_back("enum");
        scan.name_seen = true;
        scan.enum_tag_taken = true;
      } else if (!scan.enum_tag_taken && StartsAsName(text) && text != "class"sv &&
                 text != "struct"sv) {
        scan.AddLineRecord(text.substr(0, text.find(':')), 'g');
        scan.enum_tag_taken = true;
      } else if (Contains(text, ';')) {
        scan.PopContext();
        scan.EndStatement();
      }
    } else if (Contains(text, ';')) {
      scan.EmitEnumerators(text);
      scan.PopContext();
      scan.name_seen = false;
      scan.EndStatementAndLine();
    }
  } else if (brace == scan.depths.enumeration() + 1) {
    if (text != "}"sv && scan.name_seen) scan.CollectEnumBodyToken(text);
  }
  Advance(scan, token);
}

// No token here counts braces: the "{" of a linkage block ends the context
// uncounted, so the block's declarations are read at the depth around it;
// its "}" is paired with it (TakeGeneral). An extern variable's tokens are
// collected and analysed at its ";" (V, T); a function's name is the token
// before its "(" (x), and its parameter list is passed over, over as many
// lines as it takes, up to the ";" after it.
void TakeExtern(ScanState& scan, const ScanToken& token, const ScanToken* previous) {
  ExternState& state = scan.extern_state;
  state.first_on_line = false;
  std::string_view text = token.text;
  if (state.in_parens) {
    if (state.paren_depth > 0) {
      state.paren_depth += token.counts.parens;
    } else if (text == ";"sv || (scan.token_index == 0 && text[0] == '#')) {
      // A directive line ends a head that never came to its ";" (the
      // value of a macro written "# define").
      scan.EndContext();
      scan.EndStatementAndLine();
    } else if (text == "{"sv) {
      // A function defined here: its body is read as any other.
      scan.EndContext();
      scan.EndStatement();
      TakeGeneral(scan, token);
    }
    return;
  }
  if (text[0] == '(') {
    // A "(" first on its line has no name before it.
    if (previous != nullptr) scan.AddLineRecord(previous->text, 'x');
    state.in_parens = true;
    state.paren_depth = 1;
    return;
  }
  if (!state.linkage && text == ";"sv) {
    scan.statement_tokens = state.tokens;
    scan.statement_tokens.emplace_back(";");
    scan.EmitDeclaredNames(ScanState::Collected::kDeclaration);
  }
  if (!MatchListWord(text, ";,{").empty()) {
    if (text == "{"sv) scan.depths.OpenUncountedBlock();
    scan.EndContext();
    scan.EndStatementAndLine();
    return;
  }
  if (state.linkage) return;
  if (text == "<"sv) {
    ++state.angle_depth;
  } else if (text == ">"sv) {
    if (state.angle_depth > 0) --state.angle_depth;
  } else if (state.angle_depth == 0) {
    state.tokens.emplace_back(text);
    scan.RegisterToken(text);
  }
}

// Braces are not counted here either; a using inside braces other than a
// class body's keeps its context on top. "using NAME =" declares the type
// NAME.
void TakeUsing(ScanState& scan, const ScanToken& token) {
  UsingState& state = scan.using_state;
  if (scan.depths.brace() != state.base_depth) return;
  if (state.tokens < 2) {
    ++state.tokens;
    if (state.tokens == 1) {
      if (StartsAsName(token.text)) state.first.assign(token.text);
    } else if (token.text == "="sv && !state.first.empty()) {
      scan.AddLineRecord(state.first, 't');
    }
  }
  if (Contains(token.text, ';')) {
    scan.EndContext();
    scan.EndStatementAndLine();
  }
}

// The parameter list is passed over up to its first ">"; in a class body
// up to the ">" that closes its "<", and the rest of the line goes on in
// the class body.
void TakeTemplate(ScanState& scan, const ScanToken& token) {
  TemplateState& state = scan.template_state;
  if (state.member) {
    if (scan.depths.brace() == state.base_depth) {
      if (token.text == "<"sv) {
        ++state.angle_depth;
      } else if (token.text == ">"sv && state.angle_depth > 0 && --state.angle_depth == 0) {
        scan.EndContext();
        scan.in_template_args = false;
      }
    }
  } else if (scan.depths.brace() == 0 && Contains(token.text, '>')) {
    scan.EndContext();
    scan.DropDeclaration();
    scan.in_template_args = false;
  }
  Advance(scan, token);
}

// An inline function is recorded by the word before the first "(" of its
// head; the rest of the head and the body are passed over.
void TakeInline(ScanState& scan, const ScanToken& token) {
  InlineState& state = scan.inline_state;
  if (!state.name_taken && scan.depths.brace() == 0) {
    if (token.text == "("sv) {
      state.name_taken = true;
      if (StartsAsName(state.previous)) scan.AddLineRecord(state.previous, 'f');
    } else {
      state.previous.assign(token.text);
    }
  }
  if (scan.depths.brace() == 1 && Contains(token.text, '}')) {
    scan.EndContext();
    scan.EndStatementAndLine();
  }
  Advance(scan, token);
}

// A namespace's braces are not counted (its "}" is paired with its "{" as a
// linkage block's is), so its declarations are read as at file level, from
// the rest of the "{" line on. A ";" ends an alias. The name is passed over.
void TakeNamespace(ScanState& scan, const ScanToken& token) {
  if (token.text == "{"sv) {
    scan.depths.OpenUncountedBlock();
    scan.EndContext();
    scan.EndStatement();
  } else if (token.text == ";"sv) {
    scan.EndContext();
    scan.EndStatementAndLine();
  }
}

// A class, structure or union declared in a class body: its first word is
// its name; a ";" or "(" before any body makes it part of a member ("class
// X;", "struct tm* Get();"); the body is passed over; the words after it
// are the members it declares (V).
void TakeNested(ScanState& scan, const ScanToken& token) {
  NestedState& state = scan.nested_state;
  ScanDepths& depths = scan.depths;
  std::string_view text = token.text;
  switch (state.phase) {
    case NestedState::Phase::kHead:
      if (!state.name_taken && StartsAsName(text)) {
        std::string_view name = ClassNameFrom(scan, scan.token_index);
        if (name.empty()) name = text.substr(0, text.find(':'));
        scan.AddLineRecord(name, state.kind);
        state.name_taken = true;
      }
      if (text == "{"sv) {
        state.phase = NestedState::Phase::kBody;
        scan.DropDeclaration();
        Advance(scan, token);
      } else if (text == ";"sv || text == "("sv) {
        scan.PopContext();
        TakeStatementLevel(scan, token);
      } else {
        scan.record_text.SetView(text);
        Advance(scan, token);
        TakeStatementLevel(scan, token);
      }
      return;
    case NestedState::Phase::kBody:
      Advance(scan, token);
      if (depths.brace() == state.base_depth) state.phase = NestedState::Phase::kTail;
      return;
    case NestedState::Phase::kTail:
      Advance(scan, token);
      if (depths.brace() < state.base_depth) {
        scan.PopContext();
      } else if (text == "["sv) {
        ++state.bracket_depth;
      } else if (text == "]"sv) {
        --state.bracket_depth;
      } else if (text == ","sv || text == ";"sv) {
        if (!state.declarator.empty()) scan.AddLineRecord(state.declarator, 'V');
        state.declarator.clear();
        if (text == ";"sv) {
          scan.PopContext();
          scan.EndStatement();
        }
      } else if (state.bracket_depth == 0 && StartsAsName(text)) {
        state.declarator.assign(text);
      }
      return;
  }
}

}  // namespace

bool TakeInnerDefine(ScanState& scan, const ScanToken& token) {
  if (scan.define_name_next) {
    // The token after the "#define" names the macro.
    scan.define_name_next = false;
    if (StartsAsName(token.text)) scan.AddLineRecord(token.text, 'd');
    scan.PassOverLine();
    scan.PassOverRestOfLine();
    return true;
  }
  if (scan.token_index != 0 || token.text != "#define"sv) return false;
  if (scan.top() == ContextKind::None && scan.depths.brace() == 0) return false;
  scan.define_name_next = true;
  return true;
}

void TakeInContext(ScanState& scan, const ScanToken& token, const ScanToken* previous) {
  switch (scan.top()) {
    case ContextKind::None: TakeGeneral(scan, token); break;
    case ContextKind::Define: TakeDefine(scan, token); break;
    case ContextKind::Class: TakeClass(scan, token, previous); break;
    case ContextKind::Typedef: TakeTypedef(scan, token); break;
    case ContextKind::Struct: TakeStruct(scan, token); break;
    case ContextKind::Enum: TakeEnum(scan, token); break;
    case ContextKind::Extern: TakeExtern(scan, token, previous); break;
    case ContextKind::Using: TakeUsing(scan, token); break;
    case ContextKind::Template: TakeTemplate(scan, token); break;
    case ContextKind::Inline: TakeInline(scan, token); break;
    case ContextKind::Namespace: TakeNamespace(scan, token); break;
    case ContextKind::Nested: TakeNested(scan, token); break;
  }
}
