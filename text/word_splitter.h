// The word splitter of the scanners, and a plain splitter at one character.
#ifndef RUKC_TEXT_WORD_SPLITTER_H_
#define RUKC_TEXT_WORD_SPLITTER_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/diagnostics.h"
#include "text/word_list.h"

// The standard delimiters: each is a word of its own. Not the colon, period,
// tilde, hash or question mark, so qualified names stay whole.
inline constexpr std::string_view WordDelimiters = "();,=-*+/%<>!&|[]^{}";

// The longest text the splitter accepts, in bytes (a trailing line feed counts).
constexpr std::size_t kMaxWordText = 255;

// Fills `words` (emptied first) with the words of `text`: blanks separate
// words, each delimiter of `delimiters` is a word, literals stay whole with
// their prefix, a backslash keeps the next byte, double-byte characters
// vanish outside double-quoted literals, a line feed ends the text. A text
// over kMaxWordText bytes is refused, with a message to `diagnostics`.
void GetWordX(std::string_view text, WordList* words, std::string_view delimiters,
              Diagnostics* diagnostics);

inline void GetWord(std::string_view text, WordList* words, Diagnostics* diagnostics) {
  GetWordX(text, words, WordDelimiters, diagnostics);
}

class WordTaker;

// The words of one split text as views, for a caller that only looks at
// them: views of the text, or of the list's own copy for a word that left
// bytes out. Valid while the text lives, until the next split into the list.
class WordViews {
 public:
  std::size_t size() const { return words_.size(); }
  bool empty() const { return words_.empty(); }
  std::string_view operator[](std::size_t i) const { return words_[i].text; }
  // True when word i holds only bytes that are plain for the delimiter set:
  // no delimiter, blank, quote, backslash or double-byte character.
  bool plain(std::size_t i) const { return words_[i].plain; }

 private:
  friend void SplitWordsInto(std::string_view, WordViews*, std::string_view, Diagnostics*,
                             WordTaker*);
  // Empties the copies, with room for every byte of `text`: each is copied
  // at most once, so the copies never move and the views stay valid.
  std::string* KeepCopies(std::string_view text) {
    copies_.clear();
    copies_.reserve(text.size());
    return &copies_;
  }
  struct Word {
    // Built in place: a temporary would be stored in pieces and loaded
    // whole, which stalls the store forwarding on every word.
    Word(std::string_view t, bool p) : text(t), plain(p) {}
    std::string_view text;
    bool plain;
  };
  std::vector<Word> words_;
  std::string copies_;
};

// Takes the words of a split one at a time, as they are found.
class WordTaker {
 public:
  // Word `index` of the list is the newest; false ends the split there.
  virtual bool Take(std::size_t index) = 0;

 protected:
  ~WordTaker() = default;
};

// GetWordX into views, without a string for each word: hands each word to
// `taker` as soon as it is found and stops when the taker wants no more;
// `words` then holds the words so far.
void SplitWordsInto(std::string_view text, WordViews* words, std::string_view delimiters,
                    Diagnostics* diagnostics, WordTaker* taker);

// Fills `pieces` (emptied first) with the non-empty pieces of `text` between
// `separator` characters. Returns true when there is at least one.
bool SplitByChar(std::string_view text, WordList* pieces, char separator);
// The same as views of `text`.
bool SplitByChar(std::string_view text, std::vector<std::string_view>* pieces, char separator);

#endif  // RUKC_TEXT_WORD_SPLITTER_H_
