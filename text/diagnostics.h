// Where the reader, the word splitter, the scanners and the analysis say
// what they met in a source file. A run hands one to the work on each file
// and writes each file's messages out in the order of the files.
#ifndef RUKC_TEXT_DIAGNOSTICS_H_
#define RUKC_TEXT_DIAGNOSTICS_H_

#include <string>
#include <string_view>

class Diagnostics {
 public:
  // One message, whole, with its line end.
  virtual void Report(std::string_view message) = 0;

 protected:
  ~Diagnostics() = default;
};

// Messages that wait for a verdict: held until Keep, which writes them and
// lets later ones straight through, or Drop, which discards them and every
// later one.
class PendingDiagnostics : public Diagnostics {
 public:
  virtual void Keep() = 0;
  virtual void Drop() = 0;

 protected:
  ~PendingDiagnostics() = default;
};

// Keeps the messages as one text, for tools and tests.
class DiagnosticsText final : public Diagnostics {
 public:
  void Report(std::string_view message) override { text_.append(message); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

#endif  // RUKC_TEXT_DIAGNOSTICS_H_
