// app/output_target.h: whichever call of the keyword file fails, the run
// says it on standard error, with the path and the system's reason, and
// the old keyword file stays as it was.
#include "app/output_target.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/extraction_run.h"
#include "captured_streams.h"
#include "filled_message.h"
#include "platform/error_text.h"
#include "platform/faulty_staged_file_calls.h"
#include "test_support.h"
#include "text/messages.h"

using testing_support::FaultyStagedFileCalls;
using testing_support::kInjectedFault;
using testing_support::TempDir;

TEST(OutputTarget, EachFailedCallOfTheKeywordFileIsSaid) {
  struct Fault {
    FaultyStagedFileCalls::Call call;
    const char* message;
  };
  const Fault kFaults[] = {
      {FaultyStagedFileCalls::kWrite, kKeywordFileNotWritten},
      {FaultyStagedFileCalls::kSync, kKeywordFileNotWritten},
      {FaultyStagedFileCalls::kClose, kKeywordFileNotWritten},
      {FaultyStagedFileCalls::kLink, kKeywordFileNotMoved},
      {FaultyStagedFileCalls::kRename, kKeywordFileNotMoved},
  };
  TempDir dir;
  testing_support::WriteFile(dir.Join("src/a.h"), "#define ALPHA 1\n");
  const std::string src = dir.Join("src"), keyword_file = dir.Join("USERTYPE.DAT");
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(FaultyStagedFileCalls::NameOf(fault.call));
    testing_support::WriteFile(keyword_file, "OLD\r\n");
    FaultyStagedFileCalls calls;
    calls.Fail(fault.call, kInjectedFault);
    testing_support::CapturedStreams files;
    files.UseStagedFileCalls(&calls);
    OutputTarget target(files, keyword_file, 0);
    ASSERT_TRUE(ExtractFromDirectory(files, &target, &src, false, 1)) << files.err();
    bool committed = target.Commit();
    if (calls.count(fault.call) == 0) continue;  // no file without a name on this host
    EXPECT_FALSE(committed);
    EXPECT_EQ(files.err(),
              FillMessage(fault.message, keyword_file, platform::ErrorText(kInjectedFault)) + "\n");
    EXPECT_EQ(testing_support::ReadFile(keyword_file), "OLD\r\n");
    EXPECT_EQ(testing_support::EntryNames(dir.path()), (std::set<std::string>{"USERTYPE.DAT", "src"}));
  }
}
