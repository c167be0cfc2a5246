// app/said_lines.h: a message says whose each piece is, whether it is
// written at once or waits among a source's output; its bytes are the
// message's bytes either way.
#include "app/said_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filled_message.h"
#include "text/messages.h"

namespace {

// The pieces of `text` as "own:" and "system:" entries.
std::vector<std::string> PiecesOf(const platform::ConsoleText& text) {
  std::vector<std::string> pieces;
  platform::Cp932Decoder own;
  std::string run;
  text.Decode(
      &own, [&run](char32_t c) { run.push_back(static_cast<char>(c)); },
      [&](std::string_view bytes) {
        if (!run.empty()) pieces.push_back("own:" + run);
        run.clear();
        pieces.push_back("system:" + std::string(bytes));
      });
  if (!run.empty()) pieces.push_back("own:" + run);
  return pieces;
}

const char kPattern[] = "%1 is %2.";

}  // namespace

TEST(SaidLines, TheFilledTextsAreTheSystemsPieces) {
  platform::ConsoleText line = ConsoleLine(kPattern, "a.h", "gone");
  EXPECT_EQ(line.bytes(), "a.h is gone.\n");
  EXPECT_EQ(PiecesOf(line),
            (std::vector<std::string>{"system:a.h", "own: is ", "system:gone", "own:.\n"}));
  // Every message keeps its bytes.
  EXPECT_EQ(ConsoleLine(kKeywordFileIsAnInput, "k.h", "src/k.h").bytes(),
            FillMessage(kKeywordFileIsAnInput, "k.h", "src/k.h") + "\n");
  EXPECT_EQ(ConsoleLine(kNoHeaderFound, "src").bytes(), FillMessage(kNoHeaderFound, "src") + "\n");
}

// Held bytes come back in pieces cut anywhere, even inside a path or on a
// mark; what is said is the same as the line said at once.
TEST(SaidLines, AHeldLineComesBackWhateverItsCuts) {
  std::string held = HeldLine(kPattern, "a.h", "gone") + HeldLine("error :%1", "b.h");
  platform::ConsoleText whole;
  whole.System("a.h").Own(" is ").System("gone").Own(".\nerror :").System("b.h").Own("\n");
  for (std::size_t cut = 0; cut <= held.size(); ++cut) {
    HeldLines lines;
    platform::ConsoleText first = lines.Take(std::string_view(held).substr(0, cut));
    platform::ConsoleText second = lines.Take(std::string_view(held).substr(cut));
    EXPECT_EQ(first.bytes() + second.bytes(), whole.bytes()) << cut;
    std::vector<std::string> pieces = PiecesOf(first);
    for (const std::string& piece : PiecesOf(second)) pieces.push_back(piece);
    // A cut splits a piece in two; joined again they are the line's.
    std::vector<std::string> joined;
    for (const std::string& piece : pieces) {
      std::string kind = piece.substr(0, piece.find(':') + 1);
      if (!joined.empty() && joined.back().compare(0, kind.size(), kind) == 0) {
        joined.back() += piece.substr(kind.size());
      } else {
        joined.push_back(piece);
      }
    }
    EXPECT_EQ(joined, PiecesOf(whole)) << cut;
  }
}
