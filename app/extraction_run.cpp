#include "app/extraction_run.h"

#include <algorithm>
#include <memory>
#include <string>

#include "discovery/directory_scan.h"
#include "discovery/file_kind.h"
#include "discovery/project_reader.h"
#include "parser/parser.h"
#include "platform/console.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "text/char_tests.h"
#include "text/shift_jis.h"

namespace {

// What the reading of one source file gives the run.
struct SourceOutcome {
  std::string keywords;  // a line for each record found
  std::string messages;  // what the check and the scan wrote to standard output
  bool failed = false;   // the check or the scan threw
};

// Which files of the source list a run reads.
enum class Reading {
  kHeaders,          // headers: checked, and scanned when they pass
  kHeadersAndCCode,  // the same, and C sources checked only
};

// Checks the conditional blocks of `path` and, when they are balanced and
// it is a header, scans its declarations; a file that `reading` leaves out
// gives an empty outcome. Runs on any thread: what it would print is kept
// in the outcome.
SourceOutcome ReadSource(const std::string& path, Reading reading) {
  SourceOutcome outcome;
  platform::OutputCapture capture;
  try {
    FileKind kind = GetFileKind(path);
    bool checked = kind == FileKind::Header ||
                   (kind == FileKind::CSource && reading == Reading::kHeadersAndCCode);
    if (!checked) return outcome;
    std::unique_ptr<ParserC> parser(new ParserC(path));
    RecordList records;
    if (parser->CheckConditionalBlocks(path) && kind == FileKind::Header) {
      parser->ScanDeclarations(false, &records);
    }
    parser.reset();
    // A header of a million names: its index goes before the text is built,
    // and the text is allocated once.
    WordList taken = records.TakeRecords();
    std::size_t size = 0;
    for (const std::string& record : taken) size += KeywordOfRecord(record).size() + 1;
    outcome.keywords.reserve(size);
    for (const std::string& record : taken) {
      outcome.keywords.append(KeywordOfRecord(record));
      outcome.keywords.push_back('\n');
    }
  } catch (...) {
    outcome.failed = true;
    outcome.keywords.clear();
  }
  outcome.messages = capture.Take();
  return outcome;
}

}  // namespace

std::size_t FindLastOfSet(std::string_view text, std::string_view set) {
  for (std::size_t i = text.size(); i-- > 0;) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsLeadByte(c) && IsTrailByte(c)) continue;
    if (IsCharInSet(text[i], set)) return i;
  }
  return kNoPosition;
}

std::string_view KeywordOfRecord(std::string_view record) {
  std::string_view name = record.substr(0, std::min(record.find('\t'), record.find('\0')));
  std::size_t cut = FindLastOfSet(name, ":|^");
  return cut == kNoPosition ? name : name.substr(cut + 1);
}

bool ExtractFromDirectory(const OutputTarget& target, const std::string* directory,
                          bool project_mode, unsigned jobs) {
  std::string dir;
  if (directory != nullptr) {
    dir = *directory;
  } else if (!platform::GetCurrentDir(&dir)) {
    return false;
  }
  // Nothing could be written without a keyword file path: fail before the
  // walk, which for an empty directory text would start at the root.
  if (target.outputPath().empty()) return false;

  WordList sources;
  const std::string extensions = kSourceExtensions;
  if (project_mode) {
    if (!ReadProjectSources(dir, &extensions, &sources)) return false;
  } else {
    ScanDirectory(dir, extensions, &sources);
  }

  std::unique_ptr<platform::File> keyword_file =
      platform::File::Open(target.outputPath(), "wt");
  if (keyword_file == nullptr) return false;
  platform::WaitCursor wait_cursor;

  // A failed header is reported and the run goes on.
  RunInOrder<SourceOutcome>(
      sources.size(), jobs,
      [&](std::size_t i) { return ReadSource(sources[i], Reading::kHeaders); },
      [&](std::size_t i, const SourceOutcome& outcome) {
        platform::WriteOut(outcome.messages);
        if (outcome.failed) {
          platform::WriteOut("error :" + sources[i] + "\n");
        } else {
          keyword_file->Write(outcome.keywords);
        }
        return true;
      });
  keyword_file->Close();
  return true;
}

bool ExtractFromCurrentProject(const OutputTarget& target, unsigned jobs) {
  WordList sources;
  if (!ReadCurrentProject(&sources)) return false;

  std::unique_ptr<platform::File> keyword_file =
      platform::File::Open(target.outputPath(), "wt+");
  if (keyword_file == nullptr) {
    platform::WriteOut(target.outputPath() + " Open error:" +
                       std::to_string(platform::LastErrorCode()) + "\n");
    return false;
  }
  platform::WaitCursor wait_cursor;

  // C sources go through the check only. A failure ends the run; what was
  // written stays.
  RunInOrder<SourceOutcome>(
      sources.size(), jobs,
      [&](std::size_t i) { return ReadSource(sources[i], Reading::kHeadersAndCCode); },
      [&](std::size_t, const SourceOutcome& outcome) {
        platform::WriteOut(outcome.messages);
        if (outcome.failed) return false;
        keyword_file->Write(outcome.keywords);
        return true;
      });
  keyword_file->Close();
  return true;
}
