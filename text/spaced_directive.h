// A directive written with blanks after its "#" ("#  define X", "# if A",
// "#\tendif") is read as the same directive without them, so that the code
// that looks for "#define" or "#if" finds it.
#ifndef RUKC_TEXT_SPACED_DIRECTIVE_H_
#define RUKC_TEXT_SPACED_DIRECTIVE_H_

#include <string>
#include <string_view>

// `line` with the blanks between its "#" and the letter after them taken
// out, when its first byte other than a blank is "#" and blanks and then a
// letter (A-Z, a-z) follow; the text is then built in *closed, which the
// result views. Any other line is returned itself and *closed is untouched.
std::string_view CloseDirectiveGap(std::string_view line, std::string* closed);

#endif  // RUKC_TEXT_SPACED_DIRECTIVE_H_
