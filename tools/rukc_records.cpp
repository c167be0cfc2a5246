// rukc-records: shows what the core sees in one source file.
//
//   rukc-records lines FILE        the logical lines of the C-mode reader
//   rukc-records check FILE        the conditional block check: true or false
//   rukc-records scan [--allow-duplicates] FILE
//                                  the declaration scan's records
//   rukc-records functions MODE FILE
//                                  the function scan's records (mode 0, 1, 2)
//
// Everything goes to standard output as raw bytes with LF line ends: first
// what the core itself writes, then the result.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "parser/declaration_scanner.h"
#include "parser/function_scanner.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "reader/conditional_check.h"
#include "reader/my_file.h"
#include "reader/source_file.h"
#include "text/diagnostics.h"
#include "text/file_kind.h"
#include "text/record_list.h"

namespace {

int Usage() {
  platform::WriteErr(
      "usage: rukc-records lines FILE\n"
      "       rukc-records check FILE\n"
      "       rukc-records scan [--allow-duplicates] FILE\n"
      "       rukc-records functions MODE FILE\n");
  return 2;
}

// One logical line, its control bytes, backslashes and bytes from 0x7F shown
// as escapes so that the output stays one line.
std::string ShowLine(std::string_view line) {
  static const char kHex[] = "0123456789abcdef";
  std::string shown;
  for (char c : line) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\\') {
      shown += "\\\\";
    } else if (byte < 0x20 || byte >= 0x7F) {
      shown += "\\x";
      shown.push_back(kHex[byte >> 4]);
      shown.push_back(kHex[byte & 15]);
    } else {
      shown.push_back(c);
    }
  }
  return shown;
}

// Reads the file; false, said on standard error, when it cannot be read.
bool Read(const std::string& path, SourceFile* source) {
  std::string err;
  SourcePath where{path, std::string(), GetFileKind(path)};
  if (ReadSourceFile(platform::HostFileSystem(), where, source, &err, nullptr, UINT64_MAX)) {
    return true;
  }
  platform::WriteErr("rukc-records: " + path + ": " + err + "\n");
  return false;
}

int ShowLines(const SourceFile& source) {
  // The reader's messages are shown where they arise, among the lines.
  struct Immediate final : Diagnostics {
    void Report(std::string_view message) override { platform::WriteOut(message); }
  } diagnostics;
  CMyFile reader;
  reader.Open(source.bytes, source.kind, &diagnostics);
  LineKind kind = LineKind::Code;
  std::string_view line;
  while (reader.ReadLine(&line, &kind)) {
    platform::WriteOut(std::to_string(static_cast<int>(kind)) + "\t" + ShowLine(line) + "\n");
  }
  return 0;
}

int ShowRecords(const DiagnosticsText& diagnostics, const RecordList& records) {
  platform::WriteOut(diagnostics.text());
  for (std::string_view record : records) platform::WriteOut(std::string(record) + "\n");
  return 0;
}

int Run(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::string command = argv[1];
  SourceFile source;
  DiagnosticsText diagnostics;
  RecordList records;
  if (command == "lines" && argc == 3) {
    if (!Read(argv[2], &source)) return 1;
    return ShowLines(source);
  }
  if (command == "check" && argc == 3) {
    // A file that cannot be read fails the check, as in a run.
    bool passed = Read(argv[2], &source) && CheckConditionalBlocks(source, &diagnostics);
    platform::WriteOut(diagnostics.text() + (passed ? "true\n" : "false\n"));
    return 0;
  }
  if (command == "scan" && (argc == 3 || argc == 4)) {
    bool allow_duplicates = argc == 4;
    if (allow_duplicates && std::string(argv[2]) != "--allow-duplicates") return Usage();
    if (!Read(argv[argc - 1], &source)) return 1;
    ScanDeclarations(source, allow_duplicates, &records, &diagnostics);
    return ShowRecords(diagnostics, records);
  }
  if (command == "functions" && argc == 4) {
    char* end = nullptr;
    long mode = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0') return Usage();
    // Another mode selects nothing: its empty result would look like a
    // file without functions.
    if (mode < 0 || mode > 2) {
      platform::WriteErr(std::string("rukc-records: functions: MODE is 0, 1 or 2, not ") +
                         argv[2] + "\n");
      return Usage();
    }
    if (!Read(argv[3], &source)) return 1;
    ScanFunctionHeads(source, &records, true, static_cast<int>(mode), false, false, &diagnostics);
    return ShowRecords(diagnostics, records);
  }
  return Usage();
}

}  // namespace

int main(int argc, char** argv) {
  // Running out of memory is said and ends with 1, so that a list cut short
  // never passes for a whole one (scan, check and functions show nothing
  // before their result is complete; lines shows each line as it is read).
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    platform::WriteErr("rukc-records: out of memory\n");
    return 1;
  }
}
