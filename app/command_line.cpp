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
  for (const std::string& argument : arguments) {
    unsigned code = GetOptionCode(argument);
    if (code != 0) {
      values.options |= code;
      option_seen = true;
    } else if (!option_seen && values.positional.size() < 3) {
      values.plain_words.push_back({argument, WordRole::kTarget});
      values.positional.push_back(argument);
    } else {
      values.plain_words.push_back(
          {argument, option_seen ? WordRole::kAfterOption : WordRole::kPastThree});
    }
  }
  // The mode is known only once every option word is read. The taken
  // words are the first plain words: none is taken after one is not.
  const std::size_t taken = values.positional.size();
  for (std::size_t k = 0; k < taken; ++k) {
    PlainWord& word = values.plain_words[k];
    word.role = RoleOfTaken(k, taken, values.current_project_mode());
    if (word.role == WordRole::kTarget) {
      values.target_directory = word.word;
    } else if (word.role == WordRole::kKeywordFile) {
      values.output_path = word.word;
    } else if (word.role == WordRole::kBaseFile) {
      values.base_file = word.word;
    }
  }
  return values;
}
