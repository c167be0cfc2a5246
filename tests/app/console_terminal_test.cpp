// The real binary with its standard streams on a pseudo-terminal or a pipe:
// a person's UTF-8 terminal gets the tool's text in UTF-8 and the paths and
// arguments as given; a pipe, or a terminal of another character set, gets
// the bytes of code page 932 as ever.
#if !defined(_WIN32)

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/usage_banner.h"
#include "filled_message.h"
#include "test_support.h"
#include "text/messages.h"
#include "utf8_of_cp932.h"

extern char** environ;

using namespace testing_support;

namespace {

enum class To { kTerminal, kPipe };

struct Seen {
  std::string terminal;  // both streams, where they went to the terminal
  std::string out;       // standard output, where it went to a pipe
  std::string err;       // standard error, where it went to a pipe
  bool finished = false;
};

// The environment with `locale` as the only locale setting.
std::vector<std::string> EnvironmentWith(const std::string& locale) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string text = *entry;
    if (text.compare(0, 3, "LC_") == 0 || text.compare(0, 5, "LANG=") == 0 ||
        text.compare(0, 9, "LANGUAGE=") == 0) {
      continue;
    }
    environment.push_back(text);
  }
  environment.push_back("LC_ALL=" + locale);
  return environment;
}

// Reads what is there without waiting; false at the end of a pipe.
bool Drain(int fd, std::string* into) {
  char buffer[4096];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      into->append(buffer, static_cast<std::size_t>(got));
    } else {
      return got < 0 && (errno == EAGAIN || errno == EINTR);
    }
  }
}

// Runs rukc with `arguments` in `dir` under `locale`, standard output and
// standard error each to the terminal or a pipe of their own. The terminal
// passes bytes as written (no CR before LF).
Seen RunAttached(const std::vector<std::string>& arguments, const std::string& dir,
                 const std::string& locale, To out, To err) {
  Seen seen;
  int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return seen;
  }
  int terminal_end = open(ptsname(terminal), O_RDWR | O_NOCTTY);
  int out_pipe[2], err_pipe[2];
  termios modes;
  if (terminal_end < 0 || tcgetattr(terminal_end, &modes) != 0 || pipe(out_pipe) != 0 ||
      pipe(err_pipe) != 0) {
    ADD_FAILURE() << "no pseudo-terminal or pipe";
    return seen;
  }
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  tcsetattr(terminal_end, TCSANOW, &modes);

  // Made before the fork: the child of a threaded test may not allocate.
  std::string program = RukcBinary();
  std::vector<std::string> environment = EnvironmentWith(locale);
  std::vector<char*> argv{const_cast<char*>(program.c_str())}, envp;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  for (std::string& entry : environment) envp.push_back(&entry[0]);
  envp.push_back(nullptr);
  pid_t child = fork();
  if (child == 0) {
    int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, 0);
    dup2(out == To::kTerminal ? terminal_end : out_pipe[1], 1);
    dup2(err == To::kTerminal ? terminal_end : err_pipe[1], 2);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  // The parent keeps the terminal's end open: the terminal never hangs up,
  // and what the child wrote is read after it has gone.
  close(out_pipe[1]);
  close(err_pipe[1]);
  for (int fd : {terminal, out_pipe[0], err_pipe[0]}) fcntl(fd, F_SETFL, O_NONBLOCK);
  bool out_open = true, err_open = true, running = true;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (running || out_open || err_open) {
    pollfd ready[3] = {{terminal, POLLIN, 0}, {out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    poll(ready, 3, 20);
    Drain(terminal, &seen.terminal);
    if (out_open) out_open = Drain(out_pipe[0], &seen.out);
    if (err_open) err_open = Drain(err_pipe[0], &seen.err);
    int status = 0;
    if (running && waitpid(child, &status, WNOHANG) == child) {
      running = false;
      seen.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (running && std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
  }
  Drain(terminal, &seen.terminal);
  for (int fd : {terminal, terminal_end, out_pipe[0], err_pipe[0]}) close(fd);
  return seen;
}

std::string BannerBytes() {
  return StartUpLines() + testing_support::UsageBanner();
}

}  // namespace

// C.UTF-8 is built into the C library; C is the POSIX locale, ASCII.
TEST(ConsoleTerminal, TheBannerIsUtf8OnlyOnAUtf8Terminal) {
  TempDir work;
  std::string banner = BannerBytes();
  std::string utf8 = Utf8OfCp932(banner);
  EXPECT_NE(utf8.find(u8" *  使用方法      "), std::string::npos);
  EXPECT_NE(utf8.find(u8" *  ｶﾚﾝﾄﾌﾟﾛｼﾞｪｸﾄより対象ﾌｧｲﾙを抽出し"), std::string::npos);

  Seen on_terminal = RunAttached({}, work.path(), "C.UTF-8", To::kTerminal, To::kTerminal);
  EXPECT_TRUE(on_terminal.finished);
  EXPECT_EQ(on_terminal.terminal, utf8);

  Seen on_pipes = RunAttached({}, work.path(), "C.UTF-8", To::kPipe, To::kPipe);
  EXPECT_EQ(on_pipes.out, banner);
  EXPECT_EQ(on_pipes.err, "");
  EXPECT_EQ(on_pipes.terminal, "");

  Seen on_ascii_terminal = RunAttached({}, work.path(), "C", To::kTerminal, To::kTerminal);
  EXPECT_EQ(on_ascii_terminal.terminal, banner);
}

TEST(ConsoleTerminal, TheHelpIsUtf8OnlyOnAUtf8Terminal) {
  TempDir work;
  std::string help = testing_support::HelpText();
  Seen on_terminal = RunAttached({"--help"}, work.path(), "C.UTF-8", To::kTerminal, To::kTerminal);
  EXPECT_TRUE(on_terminal.finished);
  EXPECT_EQ(on_terminal.terminal, Utf8OfCp932(help));
  EXPECT_NE(on_terminal.terminal.find(u8"詳しくは man rukc を見てください。"), std::string::npos);
  Seen on_pipes = RunAttached({"-h"}, work.path(), "C.UTF-8", To::kPipe, To::kPipe);
  EXPECT_EQ(on_pipes.out, help);
  EXPECT_EQ(on_pipes.err, "");
}

// An argument in UTF-8, as a UTF-8 system gives it, and no keyword file:
// the echo of the argument stays as given, the message is converted, each
// stream by where it goes.
TEST(ConsoleTerminal, ArgumentsStayAsGivenAndEachStreamIsJudgedAlone) {
  TempDir work;
  std::string argument = work.Join(u8"データ");
  std::string echo = StartUpLines() + "0:" + RukcBinary() + "\n1:" + argument + "\n";
  std::string message = std::string(kNoKeywordFilePath) + "\n";

  Seen out_on_terminal = RunAttached({argument}, work.path(), "C.UTF-8", To::kTerminal, To::kPipe);
  EXPECT_EQ(out_on_terminal.terminal, echo);
  EXPECT_EQ(out_on_terminal.err, message);

  Seen err_on_terminal = RunAttached({argument}, work.path(), "C.UTF-8", To::kPipe, To::kTerminal);
  EXPECT_EQ(err_on_terminal.out, echo);
  EXPECT_EQ(err_on_terminal.terminal, Utf8OfCp932(message));
  EXPECT_EQ(err_on_terminal.terminal, u8"キーワードファイルが指定されていません\n");
}

// A line too long for the word splitter: its message quotes the source
// text, which a UTF-8 terminal gets in UTF-8. The run's paths are ASCII.
TEST(ConsoleTerminal, DiagnosticsQuoteTheSourceInUtf8) {
  TempDir work;
  std::string kana;  // "カタカナ" forty times
  for (int i = 0; i < 40; ++i) kana += "\x83J\x83^\x83J\x83i";
  WriteFile(work.Join("src/kana.h"), "#define KANA 1\nchar s[] = \"" + kana + "\";\n");
  std::vector<std::string> arguments = {work.Join("src"), work.Join("out.dat")};

  Seen on_pipes = RunAttached(arguments, work.path(), "C.UTF-8", To::kPipe, To::kPipe);
  ASSERT_NE(on_pipes.out.find("GetWordX length over="), std::string::npos);
  EXPECT_NE(on_pipes.out.find(kana), std::string::npos);
  EXPECT_EQ(on_pipes.err, SummaryLine(1, 0, 1, work.Join("out.dat")));
  Seen on_terminal = RunAttached(arguments, work.path(), "C.UTF-8", To::kTerminal, To::kTerminal);
  EXPECT_EQ(on_terminal.terminal, Utf8OfCp932(on_pipes.out) + Utf8OfCp932(on_pipes.err));
  EXPECT_NE(on_terminal.terminal.find(u8"カタカナカタカナ"), std::string::npos);
  EXPECT_EQ(ReadFile(work.Join("out.dat")), "KANA\r\n");
}

// The paths a message names stay as the system gives them while its words
// are converted: said at once (no header found), or held among a source's
// output until its turn (the keyword file is one of the headers).
TEST(ConsoleTerminal, PathsInMessagesStayAsGiven) {
  TempDir work;
  // The message with its paths put in where "%1" and "%2" stand.
  auto on_terminal = [](const char* pattern, const std::string& first,
                        const std::string& second) {
    std::string text = Utf8OfCp932(FillMessage(pattern, "\x01", "\x02") + "\n");
    std::string filled;
    for (char c : text) filled += c == '\x01' ? first : c == '\x02' ? second : std::string(1, c);
    return filled;
  };
  std::string empty_folder = work.Join(u8"空");
  std::filesystem::create_directories(empty_folder);
  std::vector<std::string> arguments = {empty_folder, work.Join("out.dat")};
  Seen nothing_found = RunAttached(arguments, work.path(), "C.UTF-8", To::kPipe, To::kTerminal);
  EXPECT_EQ(nothing_found.terminal, on_terminal(kNoHeaderFound, empty_folder, ""));

  std::string source = work.Join(u8"データ/キー.h");
  WriteFile(source, "old\r\n");
  std::string found = work.Join(u8"データ") + u8"\\キー.h";  // as the walk names it
  arguments = {work.Join(u8"データ"), source};
  Seen on_pipes = RunAttached(arguments, work.path(), "C.UTF-8", To::kPipe, To::kPipe);
  EXPECT_EQ(on_pipes.err, FillMessage(kKeywordFileIsAnInput, source, found) + "\n");
  Seen refused = RunAttached(arguments, work.path(), "C.UTF-8", To::kPipe, To::kTerminal);
  EXPECT_EQ(refused.terminal, on_terminal(kKeywordFileIsAnInput, source, found));
  EXPECT_EQ(ReadFile(source), "old\r\n");
}

// What a run read, on standard error: the project file, each header the
// conditional check skipped, the summary. Raw code page 932 to a pipe; on
// a UTF-8 terminal the words in UTF-8 and the paths as the system gives
// them.
TEST(ConsoleTerminal, ReadSkippedAndSummaryLines) {
  TempDir work;
  const std::string folder = work.Join(u8"設定");
  WriteFile(folder + u8"/良い.h", "#define GOOD 1\n");
  // A function body opened under an #ifdef and closed after the #endif.
  WriteFile(folder + u8"/崩れ.h", "#define BROKEN 1\n#ifdef X\nvoid Trace() {\n#endif\n}\n");
  WriteFile(folder + "/x.dsp", "# Begin Source File\r\nSOURCE=.\\" + std::string(u8"崩れ.h") +
                                   "\r\nSOURCE=.\\" + u8"良い.h" + "\r\n");
  const std::string keywords = work.Join(u8"出力.dat");
  const std::string broken = folder + u8"\\崩れ.h";  // as the walk and the project name it
  // A line with its pieces: the own words in code page 932, the paths as given.
  struct Piece {
    const char* pattern;
    std::string path;
  };
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    std::vector<Piece> lines;  // before the summary: one header read, one skipped, one name
  } cases[] = {
      {"a folder", {folder, keywords}, {{kHeaderSkipped, broken}}},
      {"-p", {folder, keywords, "-p"},
       {{kProjectFileRead, folder + "\\x.dsp"}, {kHeaderSkipped, broken}}},
      {"a named project", {folder + "/x.dsp", keywords},
       {{kProjectFileRead, folder + "/x.dsp"}, {kHeaderSkipped, broken}}},
  };
  for (const auto& c : cases) {
    std::string raw, converted;
    for (const Piece& line : c.lines) {
      raw += FillMessage(line.pattern, line.path) + "\n";
      std::string words = Utf8OfCp932(FillMessage(line.pattern, "\x01") + "\n");
      converted += words.replace(words.find('\x01'), 1, line.path);
    }
    raw += SummaryLine(1, 1, 1, keywords);
    std::string summary = Utf8OfCp932(SummaryLine(1, 1, 1, "\x01"));
    converted += summary.replace(summary.find('\x01'), 1, keywords);
    Seen on_pipes = RunAttached(c.arguments, work.path(), "C.UTF-8", To::kPipe, To::kPipe);
    EXPECT_EQ(on_pipes.err, raw) << c.what;
    Seen on_terminal = RunAttached(c.arguments, work.path(), "C.UTF-8", To::kPipe, To::kTerminal);
    EXPECT_EQ(on_terminal.terminal, converted) << c.what;
    EXPECT_NE(on_terminal.terminal.find(u8"読み飛ばしました"), std::string::npos) << c.what;
    EXPECT_EQ(ReadFile(keywords), "GOOD\r\n") << c.what;
  }
}

// A word that is not used is said with the word as the system gives it,
// the message's own words converted.
TEST(ConsoleTerminal, WordsNotUsedStayAsGiven) {
  TempDir work;
  WriteFile(work.Join("src/a.h"), "#define A 1\n");
  std::string word = u8"余分";
  std::vector<std::string> arguments = {work.Join("src"), work.Join("out.dat"), "-d", word};
  std::string cp932 = FillMessage(kWordAfterOptionNotUsed, word) + "\n";
  std::string converted = Utf8OfCp932(FillMessage(kWordAfterOptionNotUsed, "\x01") + "\n");
  converted.replace(converted.find('\x01'), 1, word);
  // The summary line ends the run; its path is ASCII.
  cp932 += SummaryLine(1, 0, 1, work.Join("out.dat"));
  converted += Utf8OfCp932(SummaryLine(1, 0, 1, work.Join("out.dat")));
  EXPECT_NE(converted.find(u8"引数「余分」は使われません"), std::string::npos) << converted;

  Seen on_pipes = RunAttached(arguments, work.path(), "C.UTF-8", To::kPipe, To::kPipe);
  EXPECT_EQ(on_pipes.err, cp932);
  Seen on_terminal = RunAttached(arguments, work.path(), "C.UTF-8", To::kPipe, To::kTerminal);
  EXPECT_EQ(on_terminal.terminal, converted);
  EXPECT_EQ(on_terminal.out, on_pipes.out);
  EXPECT_EQ(ReadFile(work.Join("out.dat")), "A\r\n");
}

#endif  // !defined(_WIN32)
