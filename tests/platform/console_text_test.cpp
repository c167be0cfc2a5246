// platform/console_text.h: on a UTF-8 terminal the tool's own text is
// converted and the system's is not; to a file every byte stays.
#include "platform/console_text.h"

#include <gtest/gtest.h>

#include <string>

using platform::ConsoleText;

namespace {

// "キー" in code page 932, and a path as a UTF-8 system gives it.
const char kOwnKana[] = "\x83L\x81[";
const char kSystemPath[] = "/tmp/\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf.h";

TEST(ConsoleText, ConvertsOnlyTheToolsOwnPieces) {
  ConsoleText text;
  text.Own("1:").System(kSystemPath).Own(std::string(" ") + kOwnKana + "\n");
  // Bytes of code page 932 in a system piece stay the system's too.
  text.System("\x83L");
  platform::Cp932Decoder own;
  EXPECT_EQ(platform::ForUtf8Terminal(text, &own),
            std::string("1:") + kSystemPath + u8" キー\n" + "\x83L");
  EXPECT_EQ(text.bytes(), std::string("1:") + kSystemPath + " " + kOwnKana + "\n\x83L");
}

// The output of a run reaches the stream in pieces that may split a
// character; the stream's decoder carries the lead byte over.
TEST(ConsoleText, ALeadByteWaitsForTheNextText) {
  platform::Cp932Decoder own;
  EXPECT_EQ(platform::ForUtf8Terminal(ConsoleText().Own("a\x83"), &own), "a");
  EXPECT_EQ(platform::ForUtf8Terminal(ConsoleText().Own("L\n"), &own), u8"キ\n");
  // Cut off by the system's text, or by a byte that cannot follow it.
  EXPECT_EQ(platform::ForUtf8Terminal(ConsoleText().Own("\x83").System("x"), &own), u8"�x");
  EXPECT_EQ(platform::ForUtf8Terminal(ConsoleText().Own("\x83"), &own), "");
  EXPECT_EQ(platform::ForUtf8Terminal(ConsoleText().Own("\n"), &own), u8"�\n");
}

}  // namespace
