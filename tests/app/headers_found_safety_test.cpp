// Headers whose names the tool used to miss without a word, in the safety
// table (safety_table.h): names that are not code page 932 text, and a
// backslash in a POSIX name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "safety_table.h"
#include "test_support.h"

namespace {

using namespace safety_table;
using testing_support::NewFileEntry;

// A folder of one header named `name` that defines NAMED: the run finds
// it, reads it, and says nothing.
Case OneHeaderNamed(const char* row_name, std::string name) {
  return {row_name, [name](const std::string& dir) {
            Write(dir, "src/" + name, "#define NAMED 1\n");
            Row row{{"src", "out.dat"}, {{"out.dat", NewFileEntry("NAMED\r\n")}}};
            // Other systems take the bytes of a name as their own code page.
            row.skip = kPosixOnly;
            return row;
          }};
}

std::vector<Case> Cases() {
  return {
      // UTF-8 names end in a byte that looks like a lead byte of code page
      // 932: the dot after it used to be taken as its second byte.
      OneHeaderNamed("Utf8NameA", "\xE3\x81\x82.h"),                              // あ.h
      OneHeaderNamed("Utf8NameSettei", "\xE8\xA8\xAD\xE5\xAE\x9A.h"),              // 設定.h
      OneHeaderNamed("Utf8NameTesuto", "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88.h"),  // テスト.h
      OneHeaderNamed("LoneLeadByte", "z\x95.h"),
      OneHeaderNamed("CodePage932Pair", "\x95\x5c.h"),  // a 0x5C second byte stays in its pair
      // One file here, never "a/b.h" nor "No such file".
      {"BackslashInAPosixName",
       [](const std::string& dir) {
         Write(dir, "src/a\\b.h", "#define BACKSLASHED 1\n");
         Row row{{"src", "out.dat"}, {{"out.dat", NewFileEntry("BACKSLASHED\r\n")}}};
         row.skip = kPosixOnly;
         return row;
       }},
  };
}

class HeadersFound : public ::testing::TestWithParam<Case> {};

TEST_P(HeadersFound, ReadAndNothingLost) { safety_table::RunRow(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rows, HeadersFound, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
