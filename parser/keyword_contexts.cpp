#include "parser/keyword_contexts.h"

#include <string_view>

#include "parser/class_name.h"
#include "parser/extern_context.h"
#include "parser/nested_context.h"
#include "parser/statement_level.h"
#include "parser/typedef_context.h"
#include "text/char_tests.h"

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
