// Reading bytes as the Windows C runtime's text mode reads a file: a CR LF
// pair gives one LF, a lone CR stays, and the byte 0x1A ends the input.
#ifndef RUKC_TEXT_TEXT_MODE_H_
#define RUKC_TEXT_TEXT_MODE_H_

#include <cstddef>
#include <string_view>

class TextModeReader {
 public:
  // `raw` must outlive the reader.
  explicit TextModeReader(std::string_view raw) : raw_(raw) {}

  // Up to `max` bytes of the text into `out`; fewer only at the end of the
  // input, where it returns 0.
  std::size_t Read(char* out, std::size_t max);

 private:
  std::string_view raw_;
  std::size_t pos_ = 0;
};

#endif  // RUKC_TEXT_TEXT_MODE_H_
