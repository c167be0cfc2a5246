#include "app/extraction_run.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "discovery/directory_scan.h"
#include "discovery/file_kind.h"
#include "discovery/project_reader.h"
#include "parser/parser.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "text/char_tests.h"
#include "text/messages.h"
#include "text/shift_jis.h"

namespace {

// Which files of the source list a run reads.
enum class Reading {
  kHeaders,          // headers: checked, and scanned when they pass
  kHeadersAndCCode,  // the same, and C sources checked only
};

constexpr std::size_t kKeywordChunk = 64 * 1024;

// Checks the conditional blocks of `path` and, when they are balanced and
// it is a header, scans its declarations; a file that `reading` leaves out
// gives nothing. What the check and the scan print and the keyword of each
// record go to `out`. False when the check or the scan threw: no keyword of
// the file is written then. Runs on any thread.
bool ReadSource(const std::string& path, Reading reading, ItemOutput& out) {
  platform::OutputCapture capture(
      [&out](std::string_view bytes) { out.Write(OutputStream::kMessages, bytes); });
  try {
    FileKind kind = GetFileKind(path);
    bool checked = kind == FileKind::Header ||
                   (kind == FileKind::CSource && reading == Reading::kHeadersAndCCode);
    if (!checked) return true;
    std::unique_ptr<ParserC> parser(new ParserC(path));
    RecordList records;
    if (parser->CheckConditionalBlocks(path) && kind == FileKind::Header) {
      parser->ScanDeclarations(false, &records);
    }
    parser.reset();
    // A header of a million names: its index goes before the keywords are
    // written, and they go out in chunks.
    WordList taken = records.TakeRecords();
    std::string chunk;
    for (const std::string& record : taken) {
      chunk.append(KeywordOfRecord(record));
      chunk.push_back('\n');
      if (chunk.size() >= kKeywordChunk) {
        out.Write(OutputStream::kKeywords, chunk);
        chunk.clear();
      }
    }
    if (!chunk.empty()) out.Write(OutputStream::kKeywords, chunk);
  } catch (...) {
    return false;
  }
  return true;
}

// Reads the sources on `jobs` threads; their messages go to standard output
// and their keywords to the keyword file, in the order of the list.
// `finish` is told of each file at its turn; false ends the run.
void ReadSources(const WordList& sources, Reading reading, unsigned jobs, OutputTarget* target,
                 std::function<bool(std::size_t, bool)> finish) {
  OrderedWork work;
  work.count = sources.size();
  work.jobs = jobs;
  work.produce = [&](std::size_t i, ItemOutput& out) { return ReadSource(sources[i], reading, out); };
  work.finish = std::move(finish);
  work.deliver = [target](OutputStream stream, std::string_view bytes) {
    if (stream == OutputStream::kMessages) {
      platform::WriteOutDirect(bytes);
    } else {
      target->Write(bytes);
    }
  };
  RunInOrder(work);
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

bool ExtractFromDirectory(OutputTarget* target, const std::string* directory, bool project_mode,
                          unsigned jobs) {
  std::string dir;
  if (directory != nullptr) {
    dir = *directory;
  } else if (!platform::GetCurrentDir(&dir)) {
    return false;
  }
  // Nothing could be written without a keyword file path, and an empty
  // directory text would start the walk at the root: both fail first.
  if (!target->HasPath()) return false;
  if (dir.empty()) {
    platform::WriteErr(std::string(kNoTargetDirectory) + "\n");
    return false;
  }

  WordList sources;
  const std::string extensions = kSourceExtensions;
  if (project_mode) {
    if (!ReadProjectSources(dir, &extensions, &sources)) return false;
  } else {
    ScanDirectory(dir, extensions, &sources);
  }

  if (!target->Open()) return false;
  platform::WaitCursor wait_cursor;
  // A failed header is reported and the run goes on.
  ReadSources(sources, Reading::kHeaders, jobs, target, [&](std::size_t i, bool ok) {
    if (!ok) platform::WriteOutDirect("error :" + sources[i] + "\n");
    return true;
  });
  return true;
}

bool ExtractFromCurrentProject(OutputTarget* target, unsigned jobs) {
  WordList sources;
  if (!ReadCurrentProject(&sources)) return false;

  if (!target->Open()) {
    platform::WriteOut(target->outputPath() + " Open error:" +
                       std::to_string(platform::LastErrorCode()) + "\n");
    return false;
  }
  platform::WaitCursor wait_cursor;
  // C sources go through the check only. A failure ends the run; what was
  // written stays.
  ReadSources(sources, Reading::kHeadersAndCCode, jobs, target,
              [](std::size_t, bool ok) { return ok; });
  return true;
}
