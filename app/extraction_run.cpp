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

bool WriteRecords(const RecordList& records, platform::File* keyword_file) {
  std::string line;
  for (const std::string& record : records.records()) {
    line.assign(KeywordOfRecord(record));
    line.push_back('\n');
    if (!keyword_file->Write(line)) return false;
  }
  return true;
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
                          bool project_mode) {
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

  RecordList records;
  for (const std::string& path : sources) {
    if (GetFileKind(path) != FileKind::Header) continue;
    std::unique_ptr<ParserC> parser(new ParserC(path));
    records.Clear();
    try {
      if (parser->CheckConditionalBlocks(path)) parser->ScanDeclarations(false, &records);
      WriteRecords(records, keyword_file.get());
    } catch (...) {
      platform::WriteOut("error :" + path + "\n");
    }
  }
  keyword_file->Close();
  return true;
}

bool ExtractFromCurrentProject(const OutputTarget& target) {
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

  RecordList records;
  try {
    for (const std::string& path : sources) {
      FileKind kind = GetFileKind(path);
      if (kind != FileKind::CSource && kind != FileKind::Header) continue;
      std::unique_ptr<ParserC> parser(new ParserC(path));
      records.Clear();
      if (parser->CheckConditionalBlocks(path) && kind == FileKind::Header) {
        parser->ScanDeclarations(false, &records);
      }
      parser.reset();
      WriteRecords(records, keyword_file.get());
    }
  } catch (...) {
    // The loop ends; what was written stays.
  }
  keyword_file->Close();
  return true;
}
