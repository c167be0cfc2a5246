#include "app/command_line.h"

#include <cstddef>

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

namespace {

// The role of the `index`th of `taken` positional words in the run's mode.
WordRole RoleOfTaken(std::size_t index, std::size_t taken, bool current_project_mode) {
  if (current_project_mode) {
    if (index == 0) return WordRole::kKeywordFile;
    return index + 1 == taken ? WordRole::kBaseFile : WordRole::kBetweenFiles;
  }
  static const WordRole kRoles[] = {WordRole::kTarget, WordRole::kKeywordFile,
                                    WordRole::kBaseFile};
  return kRoles[index];
}

}  // namespace

RunValues ParseCommandLine(const std::vector<std::string>& arguments) {
  RunValues values;
  bool option_seen = false;
  // Where each taken word stands among the plain words.
  std::vector<std::size_t> taken_at;
  for (const std::string& argument : arguments) {
    unsigned code = GetOptionCode(argument);
    if (code != 0) {
      values.options |= code;
      option_seen = true;
    } else if (!option_seen && values.positional.size() < 3) {
      taken_at.push_back(values.plain_words.size());
      values.plain_words.push_back({argument, WordRole::kTarget});
      values.positional.push_back(argument);
    } else {
      values.plain_words.push_back(
          {argument, option_seen ? WordRole::kAfterOption : WordRole::kPastThree});
    }
  }
  // The mode is known only once every option word is read.
  for (std::size_t k = 0; k < taken_at.size(); ++k) {
    values.plain_words[taken_at[k]].role =
        RoleOfTaken(k, taken_at.size(), values.current_project_mode());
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
