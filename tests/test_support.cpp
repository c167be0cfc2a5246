#include "test_support.h"

#include "app/help_text.h"
#include "app/usage_banner.h"
#include "memory_file_system.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "rukc_version.h"

namespace fs = std::filesystem;

namespace testing_support {

TempDir::TempDir() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  fs::path base = fs::temp_directory_path();
  for (;;) {
    fs::path candidate = base / ("rukc-test-" + std::to_string(random() % 1000000000ULL));
    if (fs::create_directory(candidate)) {
      path_ = candidate.string();
      return;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests may leave read-only folders behind; open them up before removing.
  for (auto it = fs::recursive_directory_iterator(path_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

std::string TempDir::Join(const std::string& relative) const { return path_ + "/" + relative; }

void WriteFile(const std::string& path, const std::string& bytes) {
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent);
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool FileExists(const std::string& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> entries;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(
           root, fs::directory_options::skip_permission_denied, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    // Lexically: fs::relative would follow a link to what it names.
    std::string relative = it->path().lexically_relative(root).generic_string();
    fs::file_status status = it->symlink_status(error);
    std::string perms = std::to_string(static_cast<unsigned>(status.permissions()));
    switch (status.type()) {
      case fs::file_type::symlink:
        entries[relative] = "link " + fs::read_symlink(it->path(), error).string();
        break;
      case fs::file_type::directory:
        entries[relative] = "dir " + perms;
        break;
      case fs::file_type::regular:
        entries[relative] = "file " + perms + " " + ReadFile(it->path().string());
        break;
      default:  // a FIFO would hold up the reading
        entries[relative] = "special " + std::to_string(static_cast<int>(status.type())) + " " + perms;
        break;
    }
  }
  return entries;
}

std::string SnapshotDifference(const std::map<std::string, std::string>& expected,
                               const std::map<std::string, std::string>& actual) {
  auto start = [](const std::map<std::string, std::string>& entries, const std::string& name) {
    auto found = entries.find(name);
    if (found == entries.end()) return std::string("(none)");
    const std::string& entry = found->second;
    return entry.size() <= 120 ? entry : entry.substr(0, 120) + "... (" + std::to_string(entry.size()) + " bytes)";
  };
  std::set<std::string> names;
  for (const auto& entry : expected) names.insert(entry.first);
  for (const auto& entry : actual) names.insert(entry.first);
  std::string difference;
  for (const std::string& name : names) {
    auto want = expected.find(name), got = actual.find(name);
    bool same = want != expected.end() && got != actual.end() && want->second == got->second;
    if (!same) {
      difference += name + ": expected " + start(expected, name) + ", is " + start(actual, name) + "\n";
    }
  }
  return difference;
}

std::string NewFileEntry(const std::string& bytes) {
#if defined(_WIN32)
  unsigned perms = static_cast<unsigned>(fs::perms::all) & 0666;
#else
  mode_t mask = umask(0);
  umask(mask);
  unsigned perms = 0666 & ~static_cast<unsigned>(mask);
#endif
  return "file " + std::to_string(perms) + " " + bytes;
}

std::set<std::string> EntryNames(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

std::string DataPath(const std::string& relative) {
  return std::string(RUKC_TEST_DATA_DIR) + "/" + relative;
}

SourceFile SourceOf(const std::string& bytes, const std::string& path) {
  SourceFile source;
  source.path = path;
  source.kind = GetFileKind(path);
  source.bytes = bytes;
  return source;
}

bool ReadFromDisk(const std::string& path, SourceFile* source, std::string* err,
                  std::uint64_t whole_limit) {
  SourcePath where{path, std::string(), GetFileKind(path)};
  return ReadSourceFile(platform::HostFileSystem(), where, source, err, nullptr, whole_limit);
}

SourceFile SourceFromDisk(const std::string& path) {
  SourceFile source;
  std::string err;
  if (!ReadFromDisk(path, &source, &err)) source = SourceOf("", path);
  return source;
}

std::string PlatformStdout(const std::string& lf_text) {
#if defined(_WIN32)
  std::string text;
  for (char c : lf_text) {
    if (c == '\n') text.push_back('\r');
    text.push_back(c);
  }
  return text;
#else
  return lf_text;
#endif
}

std::string StartUpLines() { return "RukC " RUKC_VERSION "\nRuk Start\n"; }

std::string StartUpEcho(const std::vector<std::string>& arguments) {
  std::string text = StartUpLines() + "0:" + RukcBinary() + "\n";
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    text += std::to_string(i + 1) + ":" + arguments[i] + "\n";
  }
  return PlatformStdout(text);
}

std::string UsageBanner() {
  MemoryFileSystem files;
  PrintUsage(files);
  return files.out();
}

std::string HelpText() {
  MemoryFileSystem files;
  PrintHelp(files);
  return files.out();
}

RunResult Run(const std::string& program, const std::vector<std::string>& arguments,
              const std::string& working_dir, int timeout_seconds) {
  RunOptions options;
  options.timeout_seconds = timeout_seconds;
  return Run(program, arguments, working_dir, options);
}

std::string RukcBinary() { return RUKC_BINARY; }
std::string RecordsBinary() { return RUKC_RECORDS_BINARY; }

#if defined(_WIN32)
namespace {

// One argument as the C runtime's command-line parser reads it back: quoted
// when it holds a blank or a quote, or is empty; backslashes are doubled only
// before a quote.
std::string QuoteArgument(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(backslashes * 2, '\\');
  quoted.push_back('"');
  return quoted;
}

HANDLE OpenInherited(const std::string& path, bool write) {
  SECURITY_ATTRIBUTES inherit = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileA(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

RunResult Run(const std::string& program, const std::vector<std::string>& arguments,
              const std::string& working_dir, const RunOptions& options) {
  int timeout_seconds = options.timeout_seconds;
  TempDir capture;
  std::string out_path = capture.Join("out"), err_path = capture.Join("err");
  std::string command_line = QuoteArgument(program);
  for (const std::string& argument : arguments) command_line += " " + QuoteArgument(argument);

  HANDLE in = OpenInherited("NUL", false);
  HANDLE out = OpenInherited(out_path, true);
  HANDLE err = OpenInherited(err_path, true);
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = options.both_to_one_file ? out : err;
  PROCESS_INFORMATION process = {};
  RunResult result;
  // Wine under a full test run now and then fails to start a process at
  // all; a start is tried again before the run counts as failed.
  bool started = false;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    if (attempt > 0) Sleep(200);
    started = CreateProcessA(program.c_str(), &command_line[0], nullptr, nullptr, TRUE, 0,
                             nullptr, working_dir.c_str(), &startup, &process);
  }
  if (started) {
    DWORD wait = timeout_seconds > 0 ? static_cast<DWORD>(timeout_seconds) * 1000 : INFINITE;
    if (WaitForSingleObject(process.hProcess, wait) == WAIT_TIMEOUT) {
      TerminateProcess(process.hProcess, 137);
      WaitForSingleObject(process.hProcess, INFINITE);
      result.timed_out = true;
    }
    DWORD status = 0;
    if (GetExitCodeProcess(process.hProcess, &status)) result.exit_status = static_cast<int>(status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  for (HANDLE handle : {in, out, err}) {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  result.out = ReadFile(out_path);
  result.err = ReadFile(err_path);
  return result;
}
#else
RunResult Run(const std::string& program, const std::vector<std::string>& arguments,
              const std::string& working_dir, const RunOptions& options) {
  TempDir capture;
  std::string out_path = capture.Join("out"), err_path = capture.Join("err");
  // Made before the fork: the child of a threaded test may not allocate.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int head[2] = {-1, -1};
  if (options.stdout_to_head && pipe(head) != 0) return RunResult();
  pid_t child = fork();
  if (child == 0) {
    int in = open("/dev/null", O_RDONLY);
    int out = options.stdout_to_head   ? head[1]
              : options.discard_stdout ? open("/dev/null", O_WRONLY)
                                       : open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = options.both_to_one_file ? out
                                       : open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    for (int fd : {in, out, err, head[0], head[1]}) {
      if (fd > 2) close(fd);
    }
    if (options.close_stdout) close(1);
    if (options.close_stderr) close(2);
    if (options.memory_limit_kb > 0) {
      rlimit limit = {options.memory_limit_kb * 1024, options.memory_limit_kb * 1024};
      setrlimit(RLIMIT_AS, &limit);
    }
    if (options.file_size_limit_kb > 0) {
      rlimit limit = {options.file_size_limit_kb * 1024, options.file_size_limit_kb * 1024};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (chdir(working_dir.c_str()) != 0) _exit(126);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  RunResult result;
  if (options.stdout_to_head) {
    // The first line, then the reader leaves, as head -1 does.
    close(head[1]);
    char c;
    while (read(head[0], &c, 1) == 1) {
      result.out.push_back(c);
      if (c == '\n') break;
    }
    close(head[0]);
  }
  int status = 0;
  rusage usage = {};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_seconds);
  while (wait4(child, &status, options.timeout_seconds > 0 ? WNOHANG : 0, &usage) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      wait4(child, &status, 0, &usage);
      result.timed_out = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.peak_kb = usage.ru_maxrss;
  if (!options.stdout_to_head) result.out = ReadFile(out_path);
  result.err = ReadFile(err_path);
  return result;
}
#endif

}  // namespace testing_support
