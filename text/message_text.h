// Messages with the texts of the moment filled in.
#ifndef RUKC_TEXT_MESSAGE_TEXT_H_
#define RUKC_TEXT_MESSAGE_TEXT_H_

#include <string>
#include <string_view>

// `pattern` with "%1" replaced by `first` and "%2" by `second`, each once
// where it stands; the texts put in are not looked at again. No byte of a
// double-byte character can be "%", so the pattern is scanned as bytes.
std::string FillMessage(std::string_view pattern, std::string_view first,
                        std::string_view second = {});

#endif  // RUKC_TEXT_MESSAGE_TEXT_H_
