// The lines the tool says, for a person's console as much as for a file:
// its own words (code page 932) with the texts of the moment (paths, the
// system's reasons) in them, which a console shows as the system gives
// them (platform/console_text.h). To a file or a pipe only the bytes go.
#ifndef RUKC_APP_SAID_LINES_H_
#define RUKC_APP_SAID_LINES_H_

#include <string>
#include <string_view>

#include "platform/console_text.h"

// The message `pattern` (see FillMessage) with `first` and `second` filled
// in as the system's pieces, and a line end.
platform::ConsoleText ConsoleLine(std::string_view pattern, std::string_view first,
                                  std::string_view second = {});
// The same as bytes among the output a source holds until its turn: the
// filled pieces between zero bytes, which no path or reason holds, and no
// message either (the source text one quotes ends before a zero byte).
std::string HeldLine(std::string_view pattern, std::string_view first,
                     std::string_view second = {});

// Turns held bytes back into what is said, one stream's pieces after
// another: a piece may end anywhere, a filled text cut off by the end of
// one going on in the next.
class HeldLines {
 public:
  platform::ConsoleText Take(std::string_view bytes);

 private:
  bool in_filled_ = false;
};

#endif  // RUKC_APP_SAID_LINES_H_
