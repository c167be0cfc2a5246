#include "app/extraction_run.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/pending_messages.h"
#include "app/scratch_store.h"
#include "app/source_list.h"
#include "discovery/directory_scan.h"
#include "discovery/project_reader.h"
#include "parser/parser.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "reader/source_file.h"
#include "text/char_tests.h"
#include "text/diagnostics.h"
#include "text/file_kind.h"
#include "text/message_text.h"
#include "text/messages.h"
#include "text/shift_jis.h"

namespace {

// Which files of the source list a run reads.
enum class Reading {
  kHeaders,          // headers: checked, and scanned when they pass
  kHeadersAndCCode,  // the same, and C sources checked only
};

constexpr std::size_t kKeywordChunk = 64 * 1024;
// A source of this size or more starts before the others: read last, one of
// many megabytes would keep the run going long after the rest is done.
constexpr std::uint64_t kHeavySource = 1 << 20;

// The messages of one source file, handed to its output as they come.
class SourceDiagnostics final : public Diagnostics {
 public:
  explicit SourceDiagnostics(ItemOutput* out) : out_(out) {}
  void Report(std::string_view message) override { out_->Write(OutputStream::kMessages, message); }

 private:
  ItemOutput* out_;
};

bool IsRead(FileKind kind, Reading reading) {
  return kind == FileKind::Header ||
         (kind == FileKind::CSource && reading == Reading::kHeadersAndCCode);
}

// Reads `path` once and checks its conditional blocks and, when they are
// balanced and it is a header, scans its declarations; a file that
// `reading` leaves out, or that cannot be read, gives nothing. Messages and
// the keyword of each record go to `out`. False when memory ran out or the
// scan's held messages were lost: no keyword of the file is written then.
// Runs on any thread.
bool ReadSource(const std::string& path, Reading reading, ItemOutput& out) {
  FileKind kind = GetFileKind(path);
  if (!IsRead(kind, reading)) return true;
  SourceDiagnostics diagnostics(&out);
  try {
    SourceFile source;
    std::string err;
    std::size_t size = 0;
    // The bytes of a file read whole count against the run's memory.
    auto make_room = [&](std::uint64_t bytes) {
      size = static_cast<std::size_t>(bytes);
      out.Reserve(size);
    };
    if (!ReadSourceFile(path, kind, &source, &err, make_room)) return true;
    RecordList records;
    bool lost = false;
    {
      ParserC parser(std::move(source));
      if (kind == FileKind::Header) {
        PendingMessages scan_messages(&out);
        parser.CheckAndScanDeclarations(false, &records, &diagnostics, &scan_messages);
        lost = scan_messages.lost();
      } else {
        parser.CheckConditionalBlocks(&diagnostics);
      }
    }
    out.Release(size);
    if (lost) return false;
    // A header of a million names: its index goes before the keywords are
    // written, and they go out in chunks.
    records.DropIndex();
    std::string chunk;
    for (std::string_view record : records) {
      chunk.append(KeywordOfRecord(record));
      chunk.push_back('\n');
      if (chunk.size() >= kKeywordChunk) {
        out.Write(OutputStream::kKeywords, chunk);
        chunk.clear();
      }
    }
    if (!chunk.empty()) out.Write(OutputStream::kKeywords, chunk);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Reads the sources on `jobs` threads; their messages go to standard output
// and their keywords to the keyword file, in the order of the list.
// `finish` is told of each file at its turn; false ends the run. With
// `find`, the list is filled while the run goes on.
void ReadSources(const SourceList& sources, Reading reading, unsigned jobs, OutputTarget* target,
                 std::function<bool(std::size_t, bool)> finish,
                 std::function<void(ItemSink&)> find = nullptr) {
  OrderedWork work;
  work.count = sources.size();
  work.jobs = jobs;
  work.find = std::move(find);
  work.produce = [&](std::size_t i, ItemOutput& out) { return ReadSource(sources[i], reading, out); };
  work.finish = std::move(finish);
  work.make_store = [] { return MakeScratchStore(""); };
  work.heavy_from = kHeavySource;
  work.weigh = [&](std::size_t i) -> std::uint64_t {
    std::string path = sources[i];
    return IsRead(GetFileKind(path), reading) ? platform::FileSizeOf(path) : 0;
  };
  work.deliver = [target](OutputStream stream, std::string_view bytes) {
    if (stream == OutputStream::kMessages) {
      platform::WriteOut(bytes);
    } else {
      target->Write(bytes);
    }
  };
  RunInOrder(work);
}

// Why no project file was read, said on standard error.
void SayProjectError(const ProjectError& error, const std::string& dir) {
  std::string message;
  if (!error.path.empty()) {
    message = FillMessage(kProjectFileNotRead, error.path, error.reason);
  } else if (!error.reason.empty()) {
    message = FillMessage(kProjectFolderNotSearched, dir, error.reason);
  } else {
    message = FillMessage(kProjectFileNotFound, dir);
  }
  platform::WriteErr(message + "\n");
}

// What a byte of a record's name is to the keyword: 1 a separator (":",
// "|", "^"), 2 the end of the name (TAB, terminator), 0 anything else.
struct KeywordBytes {
  unsigned char role[256];
  constexpr KeywordBytes() : role() {
    role[static_cast<unsigned char>(':')] = role[static_cast<unsigned char>('|')] =
        role[static_cast<unsigned char>('^')] = 1;
    role[static_cast<unsigned char>('\t')] = role[0] = 2;
  }
};
constexpr KeywordBytes kKeywordBytes;

}  // namespace

std::string_view KeywordOfRecord(std::string_view record) {
  // One pass over the name, the part before the first TAB or terminator,
  // noting where its last ":", "|" or "^" is.
  std::size_t start = 0, end = 0;
  for (; end < record.size(); ++end) {
    unsigned char role = kKeywordBytes.role[static_cast<unsigned char>(record[end])];
    if (role == 0) continue;
    if (role == 2) break;
    start = end + 1;
  }
  return record.substr(start, end - start);
}

bool ExtractFromDirectory(OutputTarget* target, const std::string* directory, bool project_mode,
                          unsigned jobs) {
  std::string dir, err;
  if (directory != nullptr) {
    dir = *directory;
  } else if (!platform::GetCurrentDir(&dir, &err)) {
    platform::WriteErr(FillMessage(kCurrentDirectoryNotRead, err) + "\n");
    return false;
  }
  // Nothing could be written without a keyword file path, and an empty
  // directory text would start the walk at the root: both fail first.
  if (!target->HasPath()) return false;
  if (dir.empty()) {
    platform::WriteErr(std::string(kNoTargetDirectory) + "\n");
    return false;
  }

  const std::string extensions = kSourceExtensions;
  SourceList sources;
  // A project file is read first; a walk goes on while the headers it has
  // found are read.
  std::function<void(ItemSink&)> walk;
  if (project_mode) {
    WordList listed;
    ProjectError error;
    if (!ReadProjectSources(dir, &extensions, &listed, &error)) {
      SayProjectError(error, dir);
      return false;
    }
    sources.Append(&listed);
  } else {
    walk = [&](ItemSink& sink) {
      ScanDirectory(dir, extensions, [&](WordList* found) { sink.FoundUpTo(sources.Append(found)); });
    };
  }

  if (!target->Open()) return false;
  platform::WaitCursor wait_cursor;
  // A failed header is reported and the run goes on.
  ReadSources(
      sources, Reading::kHeaders, jobs, target,
      [&](std::size_t i, bool ok) {
        if (!ok) platform::WriteOut("error :" + sources[i] + "\n");
        return true;
      },
      std::move(walk));
  return true;
}

bool ExtractFromCurrentProject(OutputTarget* target, unsigned jobs) {
  WordList sources;
  ProjectError error;
  if (!ReadCurrentProject(&sources, &error)) {
    std::string dir;
    SayProjectError(error, platform::GetCurrentDir(&dir) ? dir : std::string("."));
    return false;
  }

  if (!target->Open()) {
    platform::WriteOut(target->outputPath() + " Open error:" +
                       std::to_string(platform::LastErrorCode()) + "\n");
    return false;
  }
  platform::WaitCursor wait_cursor;
  // C sources go through the check only. A failure ends the run; what was
  // written stays.
  ReadSources(SourceList(std::move(sources)), Reading::kHeadersAndCCode, jobs, target,
              [](std::size_t, bool ok) { return ok; });
  return true;
}
