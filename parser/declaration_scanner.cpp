#include "parser/declaration_scanner.h"

#include "reader/my_file.h"

// Not built yet: the scan opens the file and appends nothing.
bool ScanDeclarationsIn(const std::string& path, bool, RecordList*) {
  CMyFile reader;
  return reader.Open(path);
}
