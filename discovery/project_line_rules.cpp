#include "discovery/project_line_rules.h"

#include "discovery/xml_references.h"
#include "text/char_tests.h"

namespace {

// The text of `line` from its first "<" on; empty when it has none.
std::string_view FromFirstTag(std::string_view line) {
  std::size_t open = line.find('<');
  return open == std::string_view::npos ? std::string_view() : line.substr(open);
}

}  // namespace

const char* ProjectFileExtension(ProjectFormat format) {
  switch (format) {
    case ProjectFormat::Dsp:
      return "dsp";
    case ProjectFormat::Vcproj:
      return "vcproj";
    case ProjectFormat::Vcxproj:
      return "vcxproj";
  }
  return "";
}

bool ProjectLineRules::TakeLine(std::string_view line, std::string* value) {
  line = line.substr(0, line.find('\0'));
  value->clear();
  switch (format_) {
    case ProjectFormat::Dsp:
      return TakeDspLine(line, value);
    case ProjectFormat::Vcproj:
      return TakeVcprojLine(line, value);
    case ProjectFormat::Vcxproj:
      return TakeVcxprojLine(line, value);
  }
  return false;
}

bool ProjectLineRules::TakeDspLine(std::string_view line, std::string* value) {
  if (!in_block_) {
    // The whole line, without leading blanks or anything after it.
    if (line == "# Begin Source File\n") in_block_ = true;
    return false;
  }
  // Every SOURCE line from here on counts, also between the source blocks.
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || line.substr(0, equals) != "SOURCE") return false;
  std::size_t end = line.find('\n', equals + 1);
  // A line without its line end (a last line, or one cut at the longest
  // line kept) gives nothing.
  if (end == std::string_view::npos) return false;
  std::string_view entry = line.substr(equals + 1, end - equals - 1);
  // Visual Studio quotes a path that holds a blank; the quotes are no part
  // of it.
  if (entry.size() >= 2 && entry.front() == '"' && entry.back() == '"') {
    entry = entry.substr(1, entry.size() - 2);
  }
  value->assign(entry);
  return true;
}

bool ProjectLineRules::TakeVcprojLine(std::string_view line, std::string* value) {
  if (!in_block_) {
    // Only a bare "<File" line opens a file element: not <Files>, not
    // <FileConfiguration, not a <File with its attributes on the same line.
    if (FromFirstTag(line) == "<File\n") in_block_ = true;
    return false;
  }
  std::size_t first = line.find('"');
  if (first == std::string_view::npos) {
    if (FromFirstTag(line) == "</File>\n") in_block_ = false;
    return false;
  }
  // Only the first quoted value of the element: its RelativePath.
  in_block_ = false;
  std::size_t second = line.find('"', first + 1);
  if (second == std::string_view::npos) return false;
  *value = DecodeXmlReferences(line.substr(first + 1, second - first - 1));
  return true;
}

bool ProjectLineRules::TakeVcxprojLine(std::string_view line, std::string* value) {
  // MSBuild writes one item a line; self-closing items and items with child
  // elements start alike. The .filters file repeats these items and is not read.
  std::string_view tag = FromFirstTag(line);
  std::string_view rest;
  bool is_item = false;
  for (std::string_view prefix : {"<ClInclude Include=\"", "<ClCompile Include=\""}) {
    if (StartsWith(tag, prefix)) {
      rest = tag.substr(prefix.size());
      is_item = true;
    }
  }
  if (!is_item) return false;
  std::size_t close = rest.find('"');
  if (close == std::string_view::npos) return false;
  *value = DecodeXmlReferences(rest.substr(0, close));
  return true;
}
