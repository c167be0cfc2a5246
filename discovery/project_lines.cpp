#include "discovery/project_lines.h"

bool ReadProjectLine(platform::TextInput* file, std::string* line) {
  line->clear();
  for (int c; (c = file->GetChar()) != platform::TextInput::kEndOfFile;) {
    // Past the kept head the bytes, the line feed too, go: a cut line
    // never looks whole to the line rules.
    if (line->size() < kMaxProjectLine) line->push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !line->empty();
}
