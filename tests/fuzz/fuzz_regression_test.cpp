// Inputs that once broke a fuzz target, kept under
// tests/data/fuzz-regressions/<target>/ and run through the same target
// code, so the sanitizer build catches a return of the fault. Every target
// also runs on an empty input, which its harness must take.
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "fuzz/fuzz_targets.h"
#include "test_support.h"

namespace fuzz_targets {
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }
}  // namespace fuzz_targets

namespace {

namespace fs = std::filesystem;

class FuzzRegression : public ::testing::TestWithParam<fuzz_targets::Target> {};

TEST_P(FuzzRegression, KeptInputsRunClean) {
  const fuzz_targets::Target& target = GetParam();
  {
    testing_support::TempDir dir;
    target.run(dir.path(), "");
  }
  fs::path kept = testing_support::DataPath(std::string("fuzz-regressions/") + target.name);
  std::error_code missing;
  for (const auto& entry : fs::directory_iterator(kept, missing)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().string());
    testing_support::TempDir dir;
    target.run(dir.path(), testing_support::ReadFile(entry.path().string()));
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(fuzz_targets::kTargets),
                         [](const ::testing::TestParamInfo<fuzz_targets::Target>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
