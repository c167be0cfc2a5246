#include "app/start_up.h"

#include <new>
#include <string>
#include <vector>

#include "app/base_file_append.h"
#include "app/command_line.h"
#include "app/extraction_run.h"
#include "app/help_request.h"
#include "app/output_target.h"
#include "app/usage_banner.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/process_guards.h"
#include "rukc_version.h"
#include "text/message_text.h"
#include "text/messages.h"

namespace {

constexpr char kVersionLine[] = "RukC " RUKC_VERSION "\n";

// The start-up and the run; `output_path` is the keyword file once known.
int StartAndRun(int argc, char** argv, HelpRequest help, std::string* output_path) {
  if (platform::InitFramework()) {
    platform::WriteOut(kVersionLine);
  } else {
    platform::WriteErr("Fatal Error: MFC initialization failed\n");
  }
  platform::WriteOut("Ruk Start\n");
  if (help == HelpRequest::kUsage) {
    PrintUsage();
    return 0;
  }

  // The arguments are the system's text: a console shows them as given.
  platform::WriteOut(platform::ConsoleText().Own("0:").System(argv[0]).Own("\n"));
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    arguments.emplace_back(argv[i]);
    platform::WriteOut(
        platform::ConsoleText().Own(std::to_string(i) + ":").System(argv[i]).Own("\n"));
  }
  RunValues values = ParseCommandLine(arguments);
  *output_path = values.output_path;

  // The new keyword file would take the place of the base it is made from.
  if (!values.base_file.empty() && !values.output_path.empty() &&
      platform::IsSameFile(values.output_path, values.base_file)) {
    platform::WriteErr(FillMessage(kSameFileRefused, values.output_path, values.base_file) + "\n");
    return 0;
  }

  OutputTarget target(values.output_path, values.kind_mask());
  bool written;
  if (values.current_project_mode()) {
    written = ExtractFromCurrentProject(&target);
    if (!written) {
      platform::ShowMessageBox(kProjectAnalysisError);
      return 0;
    }
  } else {
    written = ExtractFromDirectory(&target, &values.target_directory, values.project_mode());
  }
  if (written) {
    if (!values.base_file.empty()) AppendBaseFile(target.file(), values.base_file);
    target.Commit();
  }
  return 0;
}

}  // namespace

int RunRukC(int argc, char** argv) {
  platform::GuardProcess();
  const HelpRequest help = HelpRequestOf(argc, argv);
  // The version needs no framework: it is the line a run starts with, alone.
  if (help == HelpRequest::kVersion) {
    platform::WriteOut(kVersionLine);
    return 0;
  }
  std::string output_path;
  try {
    return StartAndRun(argc, argv, help, &output_path);
  } catch (const std::bad_alloc&) {
    // What was begun is undone on the way here: the old keyword file stays.
    platform::WriteErr(FillMessage(kKeywordFileNotCreated, output_path, platform::OutOfMemoryText()) +
                       "\n");
    return 0;
  }
}
