// LineBoundText: a text of the scanner's state that is most often set to a
// token of the line being scanned. It holds such a token as a view and
// copies it only when the line is done with (Settle), so setting it for
// every token costs no copy.
#ifndef RUKC_PARSER_LINE_BOUND_TEXT_H_
#define RUKC_PARSER_LINE_BOUND_TEXT_H_

#include <string>
#include <string_view>

class LineBoundText {
 public:
  // Holds `token`, which must stay valid until Settle or the next change.
  void SetView(std::string_view token) {
    view_ = token;
    viewing_ = true;
  }
  // The text's own storage, for a caller that writes the whole text anew.
  std::string& Own() {
    viewing_ = false;
    return own_;
  }
  std::string_view get() const { return viewing_ ? view_ : std::string_view(own_); }
  // Copies a held view, before the line it points into goes.
  void Settle() {
    if (viewing_) Own().assign(view_.data(), view_.size());
  }

 private:
  std::string own_;
  std::string_view view_;
  bool viewing_ = false;
};

#endif  // RUKC_PARSER_LINE_BOUND_TEXT_H_
