// platform/process_guards.h, each case in a child process of its own: an
// interrupt removes the named temporary file and still ends the process,
// closed standard streams are taken by the null device, a closed pipe fails
// a write instead of ending the process.
#include "platform/process_guards.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "test_support.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

// The wait status of a child that runs `body` after GuardProcess.
int InGuardedChild(const std::function<int()>& body) {
  pid_t child = fork();
  if (child == 0) {
    platform::GuardProcess();
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

}  // namespace

TEST(GuardProcess, AnInterruptRemovesTheNamedFileAndEndsTheProcess_PosixOnly) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    testing_support::TempDir dir;
    std::string temporary = dir.Join("RukC-temp"), other = dir.Join("other");
    testing_support::WriteFile(temporary, "half");
    testing_support::WriteFile(other, "kept");
    int status = InGuardedChild([&] {
      platform::WithInterruptsHeld([&] { platform::RemoveOnInterrupt(temporary); });
      kill(getpid(), signal_number);
      return 0;  // not reached
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << strsignal(signal_number);
    EXPECT_FALSE(testing_support::FileExists(temporary)) << strsignal(signal_number);
    EXPECT_TRUE(testing_support::FileExists(other));
  }
}

TEST(GuardProcess, NothingToRemoveOnceTheNameIsTaken_PosixOnly) {
  testing_support::TempDir dir;
  std::string placed = dir.Join("placed");
  testing_support::WriteFile(placed, "whole");
  int status = InGuardedChild([&] {
    platform::WithInterruptsHeld([&] {
      platform::RemoveOnInterrupt(placed);
      platform::RemoveOnInterrupt("");
    });
    kill(getpid(), SIGTERM);
    return 0;
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_TRUE(testing_support::FileExists(placed));
}

TEST(GuardProcess, AnInterruptIgnoredFromTheStartStaysIgnored_PosixOnly) {
  pid_t child = fork();
  if (child == 0) {
    signal(SIGHUP, SIG_IGN);  // as under nohup
    platform::GuardProcess();
    kill(getpid(), SIGHUP);
    _exit(7);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
}

TEST(GuardProcess, ClosedStandardStreamsAndPipes_PosixOnly) {
  // A file opened after the guard never gets the number of a closed stream.
  pid_t child = fork();
  if (child == 0) {
    close(1);
    close(2);
    platform::GuardProcess();
    int fd = open(".", O_RDONLY);
    _exit(fd > 2 && fcntl(1, F_GETFD) != -1 && fcntl(2, F_GETFD) != -1 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // A write to a pipe whose reader left fails, and the process goes on.
  status = InGuardedChild([] {
    int ends[2];
    if (pipe(ends) != 0) return 2;
    close(ends[0]);
    bool failed = write(ends[1], "x", 1) < 0 && errno == EPIPE;
    return failed ? 0 : 1;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

#endif
