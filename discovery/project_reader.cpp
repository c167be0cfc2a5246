#include "discovery/project_reader.h"

// Not built yet: no project file is ever found.
bool ReadProjectSources(const std::string&, const std::string*, WordList*) { return false; }
bool ReadCurrentProject(WordList*) { return false; }
bool FindProjectFile(const std::string*, int, std::string* out) {
  out->clear();
  return false;
}
bool FindCurrentProjectFile(const std::string&, std::string* out) {
  out->clear();
  return false;
}
