#include "app/command_line.h"

unsigned GetOptionCode(const std::string& argument) {
  static const struct {
    const char* word;
    unsigned code;
  } kOptions[] = {{"-v", kOptionCurrentProject}, {"-p", kOptionProject},
                  {"-d", kOptionMacros},         {"-f", kOptionFunctions},
                  {"-m", kOptionMethods}};
  for (const auto& option : kOptions) {
    if (argument == option.word) return option.code;
  }
  return 0;
}

unsigned RunValues::kinds() const {
  constexpr unsigned kAllKinds = kOptionMacros | kOptionFunctions | kOptionMethods;
  unsigned chosen = options & kAllKinds;
  return chosen != 0 ? chosen : kAllKinds;
}

RunValues ParseCommandLine(const std::vector<std::string>& arguments) {
  RunValues values;
  bool option_seen = false;
  for (const std::string& argument : arguments) {
    unsigned code = GetOptionCode(argument);
    if (code != 0) {
      values.options |= code;
      option_seen = true;
    } else if (!option_seen && values.positional.size() < 3) {
      values.positional.push_back(argument);
    }
  }
  const std::vector<std::string>& words = values.positional;
  if (values.current_project_mode()) {
    if (!words.empty()) values.output_path = words[0];
    if (words.size() >= 2) values.base_file = words.back();
  } else {
    if (!words.empty()) values.target_directory = words[0];
    if (words.size() >= 2) values.output_path = words[1];
    if (words.size() == 3) values.base_file = words[2];
  }
  return values;
}
