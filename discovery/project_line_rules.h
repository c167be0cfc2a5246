// The line rules that pick the source entries out of a project file. Each
// format is read as plain text, one line at a time, with a small
// state; no XML is parsed.
#ifndef RUKC_DISCOVERY_PROJECT_LINE_RULES_H_
#define RUKC_DISCOVERY_PROJECT_LINE_RULES_H_

#include <string>
#include <string_view>

// The project formats.
enum class ProjectFormat : int {
  Dsp = 1,      // VC6: "SOURCE=" lines after the first "# Begin Source File",
                // a quoted value without its quotes
  Vcproj = 2,   // VS2002-2008: the first quoted value after a "<File" line
  Vcxproj = 3,  // MSBuild: the Include value of ClCompile and ClInclude items
};
// In the XML formats the value's character references are decoded
// (xml_references.h).

// The extension of the project files of `format` ("dsp", "vcproj", "vcxproj").
const char* ProjectFileExtension(ProjectFormat format);

// The state of one pass over one project file.
class ProjectLineRules {
 public:
  explicit ProjectLineRules(ProjectFormat format) : format_(format) {}

  // Takes the next line, whole (with its line feed when it has one; a cut
  // line has none), and returns true with the entry value it gives, if any.
  // A line is seen up to its first NUL byte, as the C string it was in a
  // fixed buffer.
  bool TakeLine(std::string_view line, std::string* value);

 private:
  bool TakeDspLine(std::string_view line, std::string* value);
  bool TakeVcprojLine(std::string_view line, std::string* value);
  static bool TakeVcxprojLine(std::string_view line, std::string* value);

  ProjectFormat format_;
  // dsp: the first "# Begin Source File" has been met; vcproj: inside a
  // file element.
  bool in_block_ = false;
};

#endif  // RUKC_DISCOVERY_PROJECT_LINE_RULES_H_
