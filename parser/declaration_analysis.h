// The analysis of one collected declaration into its declared names.
//
// A declared-name entry is "NAME KIND": the name, one blank and a kind
// letter, V (variable), T (array), p (parameter list: a function) or e
// (enumeration). The analysis reports texts beyond its old 1024-byte bound
// to `diagnostics` and goes on.
#ifndef RUKC_PARSER_DECLARATION_ANALYSIS_H_
#define RUKC_PARSER_DECLARATION_ANALYSIS_H_

#include <string>

#include "text/diagnostics.h"
#include "text/word_list.h"

// Analyses one declaration's statement tokens (a closing ";" last) into
// declared-name entries. Fills `entries` (emptied first); false for fewer
// than two tokens.
bool AnalyzeDeclaration(const WordList& tokens, WordList* entries, Diagnostics* diagnostics);

// Rewrites a declaration of several comma-separated names into one
// single-name statement per name, the shared data type in front.
bool MultiStr2MonoStr(const WordList& tokens, WordList* statements, Diagnostics* diagnostics);

// Finds the declared name and its kind in the words of one statement.
bool AnaryzeVariable1(const WordList& words, std::string* entry, Diagnostics* diagnostics);

// Splits a declared-name entry at its first blank into name and kind.
void SplitEntry(const std::string& entry, std::string* name, std::string* kind);

#endif  // RUKC_PARSER_DECLARATION_ANALYSIS_H_
