#include "app/command_line_notes.h"

#include "app/said_lines.h"
#include "text/messages.h"

namespace {

// The message for `word`, or null when it is used as it stands.
const char* NoteOf(const PlainWord& word) {
  switch (word.role) {
    case WordRole::kAfterOption:
      return kWordAfterOptionNotUsed;
    case WordRole::kPastThree:
      return kWordPastThreeNotUsed;
    case WordRole::kBetweenFiles:
      return kWordBetweenFilesNotUsed;
    default:
      break;
  }
  // A misspelt option ("-D", "--quiet") would otherwise quietly name a file.
  if (word.word.empty() || word.word[0] != '-') return nullptr;
  switch (word.role) {
    case WordRole::kTarget:
      return kDashWordIsTarget;
    case WordRole::kKeywordFile:
      return kDashWordIsKeywordFile;
    default:
      return kDashWordIsBaseFile;
  }
}

}  // namespace

void SayCommandLineNotes(platform::FileSystem& files, const RunValues& values) {
  for (const PlainWord& word : values.plain_words) {
    if (const char* note = NoteOf(word)) files.WriteErr(ConsoleLine(note, word.word));
  }
}
