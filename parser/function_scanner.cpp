#include "parser/function_scanner.h"

#include "reader/my_file.h"

// Not built yet: the scan opens the file and appends nothing.
bool ScanFunctionHeads(const std::string& path, RecordList*, bool, int, bool, bool) {
  CMyFile reader;
  return reader.Open(path);
}
