// The command line: option words, positional words and the run values.
#ifndef RUKC_APP_COMMAND_LINE_H_
#define RUKC_APP_COMMAND_LINE_H_

#include <string>
#include <vector>

enum OptionCode : unsigned {
  kOptionMacros = 1,            // "-d"
  kOptionFunctions = 2,         // "-f"
  kOptionMethods = 4,           // "-m"
  kOptionCurrentProject = 16,   // "-v"
  kOptionProject = 32,          // "-p"
};

// The code of an option word ("-v", "-p", "-d", "-f", "-m", exactly and in
// full), 0 for a plain word.
unsigned GetOptionCode(const std::string& argument);

// What a plain word of the command line became.
enum class WordRole {
  kTarget,       // the target directory
  kKeywordFile,  // the keyword file
  kBaseFile,     // the base keyword file
  kAfterOption,  // not taken: it follows an option word
  kPastThree,    // not taken: three words were taken before it
  kBetweenFiles, // taken, but "-v" uses only the first and the last of three
};

struct PlainWord {
  std::string word;
  WordRole role;
};

struct RunValues {
  unsigned options = 0;         // the OR of every option word's code
  std::vector<std::string> positional;  // at most three, before the first option word
  std::string target_directory;
  std::string output_path;
  std::string base_file;
  std::vector<PlainWord> plain_words;  // every plain word, in order, with its role

  bool current_project_mode() const { return (options & kOptionCurrentProject) != 0; }
  bool project_mode() const { return (options & kOptionProject) != 0; }
  // The kinds of keyword chosen: the option set's kind bits ("-d" 1, "-f" 2,
  // "-m" 4), all three when none of them is given.
  unsigned kinds() const;
};

// Reads the arguments after the program name into the run values.
RunValues ParseCommandLine(const std::vector<std::string>& arguments);

#endif  // RUKC_APP_COMMAND_LINE_H_
