#include "app/start_up.h"

#include <string>
#include <vector>

#include "app/base_file_append.h"
#include "app/command_line.h"
#include "app/extraction_run.h"
#include "app/output_target.h"
#include "app/usage_banner.h"
#include "platform/console.h"
#include "text/messages.h"

int RunRukC(int argc, char** argv) {
  if (platform::InitFramework()) {
    platform::WriteOut("RukC 1.00\n");
  } else {
    platform::WriteErr("Fatal Error: MFC initialization failed\n");
  }
  platform::WriteOut("Ruk Start\n");
  if (argc <= 1) {
    PrintUsage();
    return 0;
  }

  platform::WriteOut(std::string("0:") + argv[0] + "\n");
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    arguments.emplace_back(argv[i]);
    platform::WriteOut(std::to_string(i) + ":" + argv[i] + "\n");
  }
  RunValues values = ParseCommandLine(arguments);

  bool written;
  {
    OutputTarget target(values.output_path, values.kind_mask());
    if (values.current_project_mode()) {
      written = ExtractFromCurrentProject(target);
      if (!written) {
        platform::ShowMessageBox(kProjectAnalysisError);
        return 0;
      }
    } else {
      written = ExtractFromDirectory(target, &values.target_directory, values.project_mode());
    }
  }
  if (written && !values.base_file.empty()) {
    AppendBaseFile(values.output_path, values.base_file);
  }
  return 0;
}
