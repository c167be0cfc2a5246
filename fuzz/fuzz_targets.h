// The fuzz targets as plain functions: each takes a work directory of its
// own (empty, writable) and the input bytes, hands the bytes to the core as
// it reads them (as a source file's bytes, or a file in the directory) and
// runs one operation on them. The libFuzzer entry points in
// this folder and the regression test of tests/fuzz/ share them, so a kept
// crash input runs through exactly the code that found it.
//
// Each target checks the contract of its operation beyond "no crash" where
// the contract is plain (a line never longer than the reader's buffer, the
// keyword file's generated part kept by the append) and aborts when it is
// broken, so that the fuzzer reports it like a crash.
#ifndef RUKC_FUZZ_FUZZ_TARGETS_H_
#define RUKC_FUZZ_FUZZ_TARGETS_H_

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/base_file_append.h"
#include "discovery/project_reader.h"
#include "discovery/solution_reader.h"
#include "parser/check_and_scan.h"
#include "parser/declaration_analysis.h"
#include "parser/declaration_scanner.h"
#include "parser/function_scanner.h"
#include "platform/file_system.h"
#include "reader/conditional_check.h"
#include "reader/my_file.h"
#include "reader/source_file.h"
#include "text/byte_blocks.h"
#include "text/diagnostics.h"
#include "text/record_list.h"
#include "text/word_list.h"
#include "text/word_splitter.h"

namespace fuzz_targets {

inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz target contract broken: %s\n", what);
  std::abort();
}

inline void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write the input file");
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The input as a source file named `name`. Its bytes are a heap block of
// their own size, so a read past them is caught by AddressSanitizer.
inline SourceFile SourceOf(std::string_view input, const char* name) {
  SourceFile source;
  source.path = name;
  source.kind = GetFileKind(name);
  source.bytes.reserve(input.size());
  source.bytes.assign(input.data(), input.size());
  source.bytes.shrink_to_fit();
  return source;
}

// What the core reports: kept, and checked to be whole lines.
class CheckedDiagnostics final : public Diagnostics {
 public:
  void Report(std::string_view message) override {
    if (message.empty() || message.back() != '\n') Fail("a message without its line end");
  }
};

// Reads every logical line of `source`: none longer than the reader's
// limit, every kind one of the three, and the end reported again after it.
inline void ReadAllLines(const SourceFile& source) {
  CheckedDiagnostics diagnostics;
  CMyFile reader;
  reader.Open(source.bytes, source.kind, &diagnostics);
  std::string_view line;
  LineKind kind = LineKind::Code;
  while (reader.ReadLine(&line, &kind)) {
    if (line.size() > CMyFile::kMaxLine) Fail("a logical line longer than the reader's limit");
    if (kind != LineKind::Code && kind != LineKind::LineComment &&
        kind != LineKind::BlockComment) {
      Fail("a line kind out of range");
    }
  }
  if (!line.empty()) Fail("text delivered with the end of input");
  if (reader.ReadLine(&line, &kind) || !line.empty()) Fail("a read after the end");
}

// The lines of `source` held whole and cut into blocks (of a size the input
// picks) must be the same lines with the same kinds.
inline void ReadInBlocks(const SourceFile& source) {
  CheckedDiagnostics diagnostics;
  std::size_t size = source.bytes.empty() ? 1 : 1 + static_cast<unsigned char>(source.bytes[0]) % 97;
  SplitBytes blocks(source.bytes, size);
  CMyFile whole, split;
  whole.Open(source.bytes, source.kind, &diagnostics);
  split.Open(&blocks, source.kind, &diagnostics);
  std::string_view a, b;
  LineKind kind_a = LineKind::Code, kind_b = LineKind::Code;
  for (;;) {
    bool more_a = whole.ReadLine(&a, &kind_a);
    bool more_b = split.ReadLine(&b, &kind_b);
    if (more_a != more_b || a != b || kind_a != kind_b) Fail("blocks change the lines");
    if (!more_a) break;
  }
}

// The line reader on arbitrary bytes (a .h file).
inline void ReaderC(const std::string&, std::string_view input) {
  SourceFile source = SourceOf(input, "input.h");
  ReadAllLines(source);
  ReadInBlocks(source);
}

// GetWordX and SplitWords on an arbitrary text. A first byte 0x01 makes the text up to the
// next 0x01 the delimiter set; otherwise the standard delimiters apply.
inline void WordSplitter(const std::string&, std::string_view input) {
  std::string_view delimiters = WordDelimiters;
  if (!input.empty() && input[0] == '\x01') {
    std::size_t end = input.find('\x01', 1);
    if (end == std::string_view::npos) end = input.size();
    delimiters = input.substr(1, end - 1);
    input = input.substr(end == input.size() ? end : end + 1);
  }
  // The text is handed over in a block of its own size, so a read past its
  // end is caught.
  std::unique_ptr<char[]> text(new char[input.size() + 1]);
  if (!input.empty()) std::memcpy(text.get(), input.data(), input.size());
  WordList words;
  words.push_back("left over");
  CheckedDiagnostics diagnostics;
  GetWordX(std::string_view(text.get(), input.size()), &words, delimiters, &diagnostics);
  for (const std::string& word : words) {
    if (word.size() > input.size()) Fail("a word longer than the text");
  }
  // The view form must give the same words.
  struct TakeAll final : WordTaker {
    bool Take(std::size_t) override { return true; }
  } all;
  WordViews views;
  SplitWordsInto(std::string_view(text.get(), input.size()), &views, delimiters, &diagnostics,
                 &all);
  if (views.size() != words.size()) Fail("the view form and GetWordX differ in count");
  for (std::size_t i = 0; i < views.size(); ++i) {
    if (views[i] != words[i]) Fail("the view form and GetWordX differ");
  }
  GetWord(std::string_view(text.get(), input.size()), &words, &diagnostics);
}

// ScanDeclarations on an arbitrary header, with and without duplicates.
inline void DeclarationScan(const std::string&, std::string_view input) {
  SourceFile source = SourceOf(input, "input.h");
  CheckedDiagnostics diagnostics;
  RecordList unique;
  ScanDeclarations(source, false, &unique, &diagnostics);
  RecordList all;
  ScanDeclarations(source, true, &all, &diagnostics);
  if (all.size() < unique.size()) Fail("fewer records with duplicates allowed");
}

// The scan's messages, held until the check's verdict.
class HeldMessages final : public PendingDiagnostics {
 public:
  explicit HeldMessages(std::string* out) : out_(out) {}
  void Report(std::string_view message) override {
    if (!dropped_) (kept_ ? *out_ : held_).append(message);
  }
  void Keep() override {
    if (kept_ || dropped_) Fail("a second verdict");
    kept_ = true;
    out_->append(held_);
  }
  void Drop() override {
    if (kept_ || dropped_) Fail("a second verdict");
    dropped_ = true;
  }

 private:
  std::string* out_;
  std::string held_;
  bool kept_ = false, dropped_ = false;
};

// The check and the scan of `path`, whole or in blocks: the verdict, then
// the messages of both and the records.
inline std::string CheckAndScan(const std::string& path, std::uint64_t whole_limit,
                                std::size_t block_size) {
  SourceFile source;
  std::string err;
  SourcePath where{path, std::string(), FileKind::Header};
  if (!ReadSourceFile(platform::HostFileSystem(), where, &source, &err, nullptr, whole_limit)) {
    Fail("the input file was not read");
  }
  source.block_size = block_size;
  std::string out;
  struct Direct final : Diagnostics {
    std::string* out = nullptr;
    void Report(std::string_view message) override { out->append(message); }
  } check_messages;
  check_messages.out = &out;
  HeldMessages scan_messages(&out);
  RecordList records;
  bool passed = CheckAndScanDeclarations(source, false, &records, &check_messages, &scan_messages);
  out += passed ? "passed\n" : "failed\n";
  for (std::string_view record : records) out.append(record).append("\n");
  return out;
}

// The check and the scan side by side on an arbitrary header read in small
// blocks (of a size the input picks) give what the check and then the scan
// give on it held whole.
inline void CheckAndScanSideBySide(const std::string& dir, std::string_view input) {
  std::string path = dir + "/input.h";
  WriteBytes(path, input);
  std::size_t block = input.empty() ? 1 : 1 + static_cast<unsigned char>(input[0]) % 61;
  if (CheckAndScan(path, 0, block) != CheckAndScan(path, UINT64_MAX, block)) {
    Fail("side by side differs from one after the other");
  }
  std::remove(path.c_str());
}

// The function scan on an arbitrary header, in each mode and record form.
inline void FunctionScan(const std::string&, std::string_view input) {
  SourceFile source = SourceOf(input, "input.h");
  CheckedDiagnostics diagnostics;
  RecordList records;
  ScanFunctionHeads(source, &records, true, 0, false, false, &diagnostics);
  ScanFunctionHeads(source, &records, false, 1, true, true, &diagnostics);
  ScanFunctionHeads(source, &records, true, 2, false, true, &diagnostics);
}

// CheckConditionalBlocks on an arbitrary header.
inline void ConditionalCheck(const std::string&, std::string_view input) {
  CheckedDiagnostics diagnostics;
  CheckConditionalBlocks(SourceOf(input, "input.h"), &diagnostics);
}

// Makes `dir` the current working directory while it lives: the current
// project mode and the append's temporary file work there.
class InDirectory {
 public:
  explicit InDirectory(const std::string& dir) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InDirectory() { std::filesystem::current_path(saved_); }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  std::filesystem::path saved_;
};

// The project readers on an arbitrary project file named x.EXTENSION in
// `dir`: the project mode with `dir` as target directory, and the current
// project mode with `dir` as working directory.
inline void ProjectFile(const std::string& dir, std::string_view input, const char* extension) {
  std::string path = dir + "/x." + extension;
  WriteBytes(path, input);
  const std::string extensions = "c,cpp,h,hh,hpp,hxx";
  std::vector<SourcePath> sources;
  if (!ReadProjectSources(platform::HostFileSystem(), dir, &extensions, &sources)) {
    Fail("the project file was not read");
  }
  {
    InDirectory in_dir(dir);
    std::vector<SourcePath> entries;
    if (!ReadCurrentProject(platform::HostFileSystem(), &entries)) {
      Fail("the current project file was not read");
    }
  }
  std::remove(path.c_str());
}

inline void DspProject(const std::string& dir, std::string_view input) {
  ProjectFile(dir, input, "dsp");
}

inline void VcprojProject(const std::string& dir, std::string_view input) {
  ProjectFile(dir, input, "vcproj");
}

// The solution readers on an arbitrary solution, as x.sln and as x.dsw in
// `dir`: each path they give must name a project file.
inline void Solution(const std::string& dir, std::string_view input) {
  const struct {
    const char* name;
    SolutionFormat format;
  } files[] = {{"/x.sln", SolutionFormat::Sln}, {"/x.dsw", SolutionFormat::Dsw}};
  for (const auto& file : files) {
    std::string path = dir + file.name;
    WriteBytes(path, input);
    std::vector<std::string> projects;
    ProjectError error;
    if (!ReadSolutionProjects(platform::HostFileSystem(), path, file.format, &projects, &error)) {
      Fail("the solution was not read");
    }
    ProjectFormat format;
    for (const std::string& project : projects) {
      if (!ProjectFormatOfName(project, &format)) Fail("a solution entry that is no project file");
    }
    std::remove(path.c_str());
  }
}

// The analysis of one declaration on an arbitrary token list: the input split at line
// feeds, each piece one token (empty pieces included).
inline void DeclarationAnalysis(const std::string&, std::string_view input) {
  WordList tokens;
  std::size_t start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    tokens.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  WordList entries;
  entries.push_back("left over");
  CheckedDiagnostics diagnostics;
  ::DeclarationAnalysis().Analyze(tokens, &entries, &diagnostics);
  for (const std::string& entry : entries) {
    if (entry.find(' ') == std::string::npos) Fail("an entry without a blank before its kind");
  }
}

// The base-file append on an arbitrary base file. The keyword file holds a
// few generated keywords; after the append it must start with them, and no
// file but the two may be left in the directory.
inline void BaseAppend(const std::string& dir, std::string_view input) {
  const std::string keyword_file = dir + "/USERTYPE.DAT";
  const std::string base_file = dir + "/base.dat";
  const std::string generated = "CFoo\r\nMAX_ITEMS\r\nOnDraw\r\n";
  WriteBytes(base_file, input);
  {
    InDirectory in_dir(dir);
    std::string err;
    unsigned long code = 0;
    platform::FileSystem& files = platform::HostFileSystem();
    std::unique_ptr<platform::StagedOutput> out = files.CreateStaged(keyword_file, &err, &code);
    if (out == nullptr) Fail("the keyword file could not be created");
    out->Write("CFoo\nMAX_ITEMS\nOnDraw\n");
    AppendBaseFile(files, out.get(), base_file);
    if (!out->Close(&err) || !out->Commit(&err)) Fail("the keyword file could not be written");
  }
  std::string result = ReadBytes(keyword_file);
  if (result.compare(0, generated.size(), generated) != 0) {
    Fail("the generated keywords were not kept");
  }
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    (void)entry;
    ++files;
  }
  if (files != 2) Fail("a file other than the keyword and base file was left behind");
  std::remove(base_file.c_str());
  std::remove(keyword_file.c_str());
}

struct Target {
  const char* name;
  void (*run)(const std::string& dir, std::string_view input);
};

// The targets by name; the name is also the folder of a target's kept
// inputs under tests/data/fuzz-regressions and of its seeds.
inline constexpr Target kTargets[] = {
    {"reader_c", ReaderC},
    {"word_splitter", WordSplitter},
    {"declaration_scan", DeclarationScan},
    {"function_scan", FunctionScan},
    {"conditional_check", ConditionalCheck},
    {"dsp_project", DspProject},
    {"vcproj_project", VcprojProject},
    {"solution", Solution},
    {"declaration_analysis", DeclarationAnalysis},
    {"base_append", BaseAppend},
    {"check_and_scan", CheckAndScanSideBySide},
};

}  // namespace fuzz_targets

#endif  // RUKC_FUZZ_FUZZ_TARGETS_H_
