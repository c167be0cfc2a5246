#include "app/start_up.h"

#include <new>
#include <string>
#include <vector>

#include "app/base_file_append.h"
#include "app/command_line.h"
#include "app/command_line_notes.h"
#include "app/extraction_run.h"
#include "app/help_request.h"
#include "app/help_text.h"
#include "app/output_target.h"
#include "app/run_summary.h"
#include "app/said_lines.h"
#include "app/usage_banner.h"
#include "platform/console.h"
#include "platform/error_text.h"
#include "platform/file_system.h"
#include "platform/memory_setup.h"
#include "platform/process_guards.h"
#include "rukc_version.h"
#include "text/messages.h"

namespace {

constexpr char kVersionLine[] = "RukC " RUKC_VERSION "\n";

// The start-up and the run; `output_path` is the keyword file once known.
int StartAndRun(platform::FileSystem& files, const std::vector<std::string>& words,
                HelpRequest help, std::string* output_path) {
  files.WriteOut(kVersionLine);
  files.WriteOut("Ruk Start\n");
  if (help == HelpRequest::kUsage) {
    PrintUsage(files);
    return 0;
  }

  // The arguments are the system's text: a console shows them as given.
  std::vector<std::string> arguments(words.begin() + 1, words.end());
  for (std::size_t i = 0; i < words.size(); ++i) {
    files.WriteOut(platform::ConsoleText().Own(std::to_string(i) + ":").System(words[i]).Own("\n"));
  }
  RunValues values = ParseCommandLine(arguments);
  *output_path = values.output_path;
  SayCommandLineNotes(files, values);

  // The new keyword file would take the place of the base it is made from.
  if (!values.base_file.empty() && !values.output_path.empty() &&
      files.IsSameFile(values.output_path, values.base_file)) {
    files.WriteErr(ConsoleLine(kSameFileRefused, values.output_path, values.base_file));
    return 0;
  }

  OutputTarget target(files, values.output_path, values.kinds());
  RunTally tally;
  bool written;
  if (values.current_project_mode()) {
    written = ExtractFromCurrentProject(files, &target, DefaultScanJobs(), &tally);
    if (!written) {
      // The text must reach the user, box or not.
      if (!platform::ShowMessageBox(kProjectAnalysisError)) {
        files.WriteErr(std::string(kProjectAnalysisError) + "\n");
      }
      return 0;
    }
  } else {
    written = ExtractFromDirectory(files, &target, &values.target_directory,
                                   values.project_mode(), DefaultScanJobs(), &tally);
  }
  if (written) {
    if (!values.base_file.empty()) AppendBaseFile(files, target.file(), values.base_file);
    if (target.Commit()) files.WriteErr(RunSummaryLine(tally, target.outputPath()));
  }
  return 0;
}

}  // namespace

int RunRukC(platform::FileSystem& files, const std::vector<std::string>& arguments) {
  const HelpRequest help = HelpRequestOf(arguments);
  // The version is the line a run starts with, alone; the help, which names
  // the version, is alone too, since no run starts.
  if (help == HelpRequest::kVersion) {
    files.WriteOut(kVersionLine);
    return 0;
  }
  if (help == HelpRequest::kHelp) {
    PrintHelp(files);
    return 0;
  }
  std::string output_path;
  try {
    return StartAndRun(files, arguments, help, &output_path);
  } catch (const std::bad_alloc&) {
    // What was begun is undone on the way here: the old keyword file stays.
    files.WriteErr(ConsoleLine(kKeywordFileNotCreated, output_path, platform::OutOfMemoryText()));
    return 0;
  }
}

int RunRukC(int argc, char** argv) {
  platform::GuardProcess();
  platform::SetUpMemory();
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
  return RunRukC(platform::HostFileSystem(), arguments);
}
