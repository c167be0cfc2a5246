#include "reader/my_file.h"

// Not built yet: a reader that delivers no line.
CMyFile::CMyFile() = default;
CMyFile::~CMyFile() = default;
bool CMyFile::Open(const std::string& path) {
  file_ = platform::File::Open(path, "rt");
  return file_ != nullptr;
}
bool CMyFile::ReadLine(char* buffer, LineKind*) { buffer[0] = '\0'; return false; }
bool CMyFile::ReadLine(std::string* line, LineKind*) { line->clear(); return false; }
bool CMyFile::FgetsC(char* buffer, LineKind*) { buffer[0] = '\0'; return false; }
bool CMyFile::FgetsBasic(char* buffer, LineKind*) { buffer[0] = '\0'; return false; }
