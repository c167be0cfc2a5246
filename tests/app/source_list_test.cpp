// app/source_list.h: memory that runs out while sources are taken leaves
// each source taken whole, with its own path, host form, kind and note,
// and the list goes on.
#include "app/source_list.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "failing_allocation.h"

TEST(SourceList, RunningOutOfMemoryLeavesEachSourceWhole) {
  // Source i: its path, a host form for every third, a note after every
  // tenth.
  auto path = [](std::size_t i) { return "dir/h" + std::to_string(i) + ".h"; };
  auto host = [](std::size_t i) { return i % 3 == 0 ? "HOST" + std::to_string(i) : std::string(); };
  auto note = [](std::size_t i) { return "note after " + std::to_string(i) + "\n"; };
  bool failed = true;
  for (long allowed = 0; failed; ++allowed) {
    SCOPED_TRACE(allowed);
    SourceList list;
    std::vector<std::vector<SourcePath>> batches;
    std::vector<std::string> notes;
    for (std::size_t i = 0; i < 200; ++i) {
      if (i % 10 == 0) batches.emplace_back();
      batches.back().push_back({path(i), host(i), FileKind::Header});
      if (i % 10 == 9) notes.push_back(note(i));
    }
    std::size_t b = 0;
    {
      FailingAllocation fail(allowed);
      try {
        for (; b < batches.size(); ++b) {
          list.Append(&batches[b]);
          list.AppendNote(std::move(notes[b]));
        }
      } catch (const std::bad_alloc&) {
        ++b;  // the rest of that batch is not taken
      }
      failed = fail.failed();
    }
    // The list goes on after the failure.
    for (; b < batches.size(); ++b) {
      list.Append(&batches[b]);
      list.AppendNote(note(b * 10 + 9));
    }
    // Each entry whole: a source with its own host form and kind, a note
    // with its text, wherever the failure cut the list.
    for (std::size_t i = 0; i < list.size(); ++i) {
      SourcePath got = list[i];
      if (got.path.empty()) {
        EXPECT_EQ(list.kind_of(i), FileKind::Other);
        EXPECT_EQ(list.note(i).rfind("note after ", 0), 0u) << i;
        continue;
      }
      std::size_t n = std::stoul(got.path.substr(5));
      EXPECT_EQ(got.path, path(n));
      EXPECT_EQ(got.host_path, host(n)) << i;
      EXPECT_EQ(got.kind, FileKind::Header);
      EXPECT_EQ(list.note(i), "") << i;
    }
  }
}
