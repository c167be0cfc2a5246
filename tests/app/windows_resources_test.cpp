// The resources of the Windows programs, read as Windows reads them: the
// version (Explorer's Properties, Details) and the manifest that makes them
// long-path aware.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

#if defined(_WIN32)
#include <windows.h>
#endif

using namespace testing_support;

#if defined(_WIN32)
namespace {

// The string `name` of the version resource's U.S. English, Unicode block;
// empty when there is none.
std::string VersionString(const std::vector<char>& info, const char* name) {
  // VerQueryValueA sets this to a place inside `info`, so nothing is freed and the text is copied
  // out before returning.
  void* value = nullptr;
  UINT length = 0;
  std::string key = std::string("\\StringFileInfo\\040904B0\\") + name;
  // For a string the length counts the terminating zero, which the return below takes off; a
  // length of 0 must leave here, or the subtraction would wrap round.
  if (!VerQueryValueA(info.data(), key.c_str(), &value, &length) || length == 0) return "";
  return std::string(static_cast<const char*>(value), length - 1);
}

// The process manifest (resource 1 of type RT_MANIFEST) of `program`.
std::string Manifest(const std::string& program) {
  // Loaded as data, the program is mapped without running any of its code.
  HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return "";
  std::string text;
  // 24 is the value of RT_MANIFEST, written with MAKEINTRESOURCEA so that it suits FindResourceA
  // whatever the UNICODE setting.
  if (HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24))) {
    if (HGLOBAL loaded = LoadResource(module, found)) {
      // A resource has no terminating zero, so its size must be asked for. The copy has to come
      // before FreeLibrary, which unmaps the bytes.
      text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
    }
  }
  FreeLibrary(module);
  return text;
}

}  // namespace
#endif

TEST(WindowsResources, VersionAndLongPathManifest_WindowsOnly) {
#if !defined(_WIN32)
  GTEST_SKIP() << "resources of the Windows programs";
#else
  for (const std::string& program : {RukcBinary(), RecordsBinary()}) {
    DWORD ignored = 0;
    // A size of 0 means the program has no version resource that can be read.
    DWORD size = GetFileVersionInfoSizeA(program.c_str(), &ignored);
    ASSERT_GT(size, 0u) << program;
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(program.c_str(), 0, size, info.data())) << program;

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // "\\" asks for the fixed block; `fixed` points into `info` and is good only as long as that
    // is.
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u) << program;  // 1.0
    EXPECT_EQ(fixed->dwFileVersionLS, 0u) << program;           // .0.0
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(VersionString(info, "ProductName"), "RukC") << program;
    EXPECT_EQ(VersionString(info, "FileVersion"), "1.0.0.0") << program;
    EXPECT_EQ(VersionString(info, "ProductVersion"), "1.0.0.0") << program;
    EXPECT_NE(VersionString(info, "FileDescription"), "") << program;
    // The copyright line of LICENSE.
    std::string license = ReadFile(DataPath("../../LICENSE"));
    std::string copyright = VersionString(info, "LegalCopyright");
    // 14 is the length of the prefix. This also rules out an empty string, which the search below
    // would find at any line end.
    EXPECT_EQ(copyright.compare(0, 14, "Copyright (c) "), 0) << copyright;
    EXPECT_NE(license.find(copyright + "\n"), std::string::npos) << copyright;

    std::string manifest = Manifest(program);
    EXPECT_NE(manifest.find("<ws2:longPathAware>true</ws2:longPathAware>"), std::string::npos)
        << program << ": " << manifest;
    // With asInvoker the program runs with its caller's rights and Windows asks for no elevation.
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos) << program;
  }
#endif
}
