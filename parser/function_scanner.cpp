#include "parser/function_scanner.h"

#include <string>

#include "parser/function_name.h"
#include "reader/my_file.h"
#include "reader/source_pass.h"
#include "text/char_tests.h"
#include "text/literal_scan.h"
#include "text/word_list.h"
#include "text/word_splitter.h"

namespace {

// Words that make the rest of their line meaningless at file scope: linkage
// and type declarations, preprocessor lines, and the two MFC macros that
// carry a parameter list but no ";" and would otherwise be taken for heads.
constexpr std::string_view kSkipWords = "extern,typedef,#,END_MESSAGE_MAP,IMPLEMENT_SERIAL";

class HeadScan {
 public:
  HeadScan(RecordList* records, bool with_line, int mode, bool allow_duplicates,
           bool full_text, Diagnostics* diagnostics)
      : records_(records),
        with_line_(with_line),
        mode_(mode),
        allow_duplicates_(allow_duplicates),
        full_text_(full_text),
        diagnostics_(diagnostics) {}

  void ScanLine(std::string_view line, int line_number);

 private:
  enum class Kind { Definition, Declaration };

  void Reset() {
    declaration_.clear();
    declaration_line_ = kNoLine;
  }
  void Add(std::string name, Kind kind);

  RecordList* records_;
  const bool with_line_;
  const int mode_;
  const bool allow_duplicates_;
  const bool full_text_;
  Diagnostics* const diagnostics_;

  int depth_ = 0;
  std::string declaration_;
  // The line of the declaration's first "(". Not 1 as the mark of "none
  // yet": a head opened on line 1 would then take the line of a later "(".
  // Every recorded head holds a "(", so the mark never reaches a record.
  static constexpr int kNoLine = 0;
  int declaration_line_ = kNoLine;
};

void HeadScan::ScanLine(std::string_view line, int line_number) {
  WordList words;
  GetWord(line, &words, diagnostics_);
  for (const std::string& word : words) {
    if (word[0] == '"') continue;
    if (depth_ == 0 && !MatchListWord(word, kSkipWords).empty()) {
      Reset();
      break;
    }
    if (Contains(word, '{')) {
      std::string name;
      if (depth_ == 0 && GetFunctionName(declaration_, &name, diagnostics_)) Add(name, Kind::Definition);
      depth_ += BraceBalance(word);
      Reset();
    } else if (Contains(word, '}')) {
      depth_ += BraceBalance(word);
      Reset();
    } else if (Contains(word, ';')) {
      std::string name;
      if (depth_ == 0 && GetFunctionName(declaration_, &name, diagnostics_) && mode_ < 2 && !name.empty()) {
        Add(name, Kind::Declaration);
      }
      Reset();
    } else if (Contains(word, '\n')) {
      continue;
    } else if (depth_ == 0 && Contains(word, '#')) {
      Reset();
      break;
    } else {
      if (!declaration_.empty()) declaration_.push_back(' ');
      declaration_.append(word);
      if (declaration_line_ == kNoLine && Contains(word, '(')) declaration_line_ = line_number;
    }
  }
  // A stray "}" (the end of a linkage block whose "{" was skipped) must not
  // hide the rest of the file at negative depth.
  if (depth_ < 0) depth_ = 0;
}

void HeadScan::Add(std::string name, Kind kind) {
  if (full_text_) name = declaration_;
  std::string record = name;
  if (with_line_) {
    record += '\t';
    record += std::to_string(declaration_line_);
    record += kind == Kind::Definition ? "\tf" : "\tp";
  }
  if (kind == Kind::Definition) {
    bool colon = Contains(record, ':');
    bool accepted = mode_ == 0 || (mode_ == 1 && !colon) || (mode_ == 2 && colon);
    if (!accepted) return;
  }
  RecordClass what = Contains(name, "::") ? RecordClass::kMethod : RecordClass::kFunction;
  AddUniqueRecord(records_, record, what, allow_duplicates_);
}

}  // namespace

void ScanFunctionHeads(const SourceFile& source, RecordList* records, bool with_line, int mode,
                       bool allow_duplicates, bool full_text, Diagnostics* diagnostics) {
  SourcePass pass(source);
  CMyFile reader;
  reader.Open(pass.reader(0), source.kind, diagnostics);
  HeadScan scan(records, with_line, mode, allow_duplicates, full_text, diagnostics);
  // Continued lines are joined by this scan's own rule, not JoinedLines':
  // the held text is cut at its last backslash, where JoinedLines drops the
  // last two bytes. Only a line cut at 1,024 bytes that ends in two
  // backslashes tells them apart: here it keeps the first of them.
  LineKind kind = LineKind::Code;
  std::int32_t next_number = 1;
  bool continued = false;
  std::string joined;
  std::string_view line;
  while (reader.ReadLine(&line, &kind)) {
    std::int32_t number = next_number;
    if (EndsWithChar(line, '\n')) ++next_number;
    if (kind != LineKind::Code) continue;
    if (continued) {
      joined.append(line);
      line = joined;
      continued = false;
    }
    if (CharFromEnd(line, '\\', 1) != kNoPosition) {
      if (line.data() != joined.data()) joined.assign(line);
      joined.resize(joined.rfind('\\'));
      continued = true;
      continue;
    }
    // A joined text is scanned at the number of its last line.
    scan.ScanLine(line, number);
  }
}
