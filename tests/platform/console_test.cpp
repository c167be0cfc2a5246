// platform/console.h: the message box reaches the user even where no box can
// be shown (a console without a desktop: Wine without a display, POSIX).
#include "platform/console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "test_support.h"
#include "text/messages.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define close _close
#define fileno _fileno
#else
#include <fcntl.h>
#include <unistd.h>
#endif

using testing_support::ReadFile;
using testing_support::TempDir;

namespace {

// Runs `action` with standard error going to a file; returns the file's bytes.
template <typename Action>
std::string CaptureStderr(Action action) {
  TempDir dir;
  std::string path = dir.Join("err");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::fflush(stderr);
  int saved = dup(2);
  dup2(fileno(file), 2);
  action();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::fclose(file);
  return ReadFile(path);
}

}  // namespace

// On a desktop the box shows and waits for its OK; the suite runs without one.
// Without a display there is no box: false, and nothing written, so the
// caller says the text otherwise.
TEST(ShowMessageBox, TellsWhenNoBoxCanBeShown) {
  bool shown = true;
  std::string err =
      CaptureStderr([&shown] { shown = platform::ShowMessageBox(kProjectAnalysisError); });
  EXPECT_FALSE(shown);
  EXPECT_EQ(err, "");
}
