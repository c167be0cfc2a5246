// The libFuzzer entry point of one target of fuzz_targets.h, chosen at
// build time by RUKC_FUZZ_TARGET (its name). Inputs are written to a work
// directory of this process, in memory (/dev/shm) where the host has one.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz/fuzz_targets.h"

#ifndef RUKC_FUZZ_TARGET
#error "RUKC_FUZZ_TARGET names the target to build"
#endif

namespace {

const fuzz_targets::Target* g_target = nullptr;
std::string g_work_dir;

void RemoveWorkDir() {
  std::error_code ignored;
  if (!g_work_dir.empty()) std::filesystem::remove_all(g_work_dir, ignored);
}

std::string MakeWorkDir() {
  std::string base = access("/dev/shm", W_OK) == 0
                         ? std::string("/dev/shm")
                         : std::filesystem::temp_directory_path().string();
  std::string pattern = base + "/rukc-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const fuzz_targets::Target& target : fuzz_targets::kTargets) {
    if (std::strcmp(target.name, RUKC_FUZZ_TARGET) == 0) g_target = &target;
  }
  if (g_target == nullptr) {
    std::fprintf(stderr, "no fuzz target named %s\n", RUKC_FUZZ_TARGET);
    std::abort();
  }
  g_work_dir = MakeWorkDir();
  std::atexit(RemoveWorkDir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  g_target->run(g_work_dir,
                std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
