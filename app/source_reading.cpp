#include "app/source_reading.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>

#include "ordered/pending_messages.h"
#include "app/said_lines.h"
#include "app/unique_keywords.h"
#include "parser/check_and_scan.h"
#include "platform/error_text.h"
#include "reader/conditional_check.h"
#include "reader/source_file.h"
#include "text/diagnostics.h"
#include "text/messages.h"
#include "text/record_list.h"
#include "text/user_name.h"

namespace {

constexpr std::size_t kKeywordChunk = 64 * 1024;

// The messages of one source file, handed to its output as they come.
class SourceDiagnostics final : public Diagnostics {
 public:
  explicit SourceDiagnostics(ItemOutput* out) : out_(out) {}
  void Report(std::string_view message) override { out_->Write(OutputStream::kMessages, message); }

 private:
  ItemOutput* out_;
};

void SayNotRead(const std::string& path, const std::string& reason, ItemOutput& out) {
  out.Write(OutputStream::kErrors, HeldLine(kSourceFileNotRead, path, reason));
}

// The keyword of each record of the chosen `classes` that names what a
// user declared, hashed for the thread that writes them
// (AppendHashedKeyword), in chunks: a header of a million names drops its
// index first.
void WriteKeywords(RecordList* records, unsigned classes, ItemOutput& out) {
  records->DropIndex();
  std::string chunk;
  for (std::size_t i = 0; i < records->size(); ++i) {
    if ((static_cast<unsigned>(records->class_of(i)) & classes) == 0) continue;
    std::string_view keyword = KeywordOfRecord((*records)[i]);
    if (!IsUserName(keyword)) continue;
    AppendHashedKeyword(&chunk, keyword);
    if (chunk.size() >= kKeywordChunk) {
      out.Write(OutputStream::kKeywords, chunk);
      chunk.clear();
    }
  }
  if (!chunk.empty()) out.Write(OutputStream::kKeywords, chunk);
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

// Counts a header read whole; one the check refused is said, since its
// names are missing from the keyword file.
void Tally(bool passed, const std::string& path, const SourceRun& run, ItemOutput& out) {
  if (!passed) out.Write(OutputStream::kErrors, HeldLine(kHeaderSkipped, path));
  if (run.tally == nullptr) return;
  ++(passed ? run.tally->headers_read : run.tally->headers_skipped);
}

}  // namespace

bool IsRead(FileKind kind, Reading reading) {
  return kind == FileKind::Header ||
         (kind == FileKind::CSource && reading == Reading::kHeadersAndCCode);
}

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

bool ReadSource(const SourcePath& where, const SourceRun& run, ItemOutput& out) {
  const std::string& path = where.path;
  const FileKind kind = where.kind;
  if (!IsRead(kind, run.reading)) return true;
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
    if (!ReadSourceFile(*run.files, where, &source, &err, make_room)) {
      // Only regular files are sources: the others are passed over unsaid.
      if (!run.files->IsSpecialFile(path)) SayNotRead(path, err, out);
      return true;
    }
    if (source.id.SameFileAs(run.keyword_id)) {
      out.Write(OutputStream::kErrors, HeldLine(kKeywordFileIsAnInput, run.keyword_file, path));
      return false;
    }
    // A file read in blocks tells of a read error once the passes are done.
    const platform::InputFile* blocks = source.stream.get();
    std::string read_error;
    bool lost = false;
    RecordList records;
    bool passed = true;
    if (kind == FileKind::Header) {
      PendingMessages scan_messages(&out);
      passed = CheckAndScanDeclarations(source, false, &records, &diagnostics, &scan_messages);
      lost = scan_messages.lost();
    } else {
      CheckConditionalBlocks(source, &diagnostics);
    }
    if (blocks != nullptr) read_error = blocks->read_error();
    source = SourceFile();  // its bytes are given back before the keywords go out
    out.Release(size);
    if (lost) return false;  // the store said why
    if (!read_error.empty()) {
      // What was read before the error is not the file: none of its names.
      SayNotRead(path, read_error, out);
      return true;
    }
    if (kind == FileKind::Header) Tally(passed, path, run, out);
    WriteKeywords(&records, run.classes, out);
  } catch (const std::bad_alloc&) {
    // The keyword file would lack this file's names: the run ends, and the
    // old keyword file stays.
    if (run.reading == Reading::kHeaders) {
      out.Write(OutputStream::kMessages, HeldLine("error :%1", path));
    }
    SayNotRead(path, platform::OutOfMemoryText(), out);
    return false;
  }
  return true;
}
