// A crash below the program whose cause is memory running out ends with the memory line and
// status 1; any other crash stays a crash. Each case crashes a child process of its own.

#include "platform/fault_causes.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/startup.h"

namespace tolva {
namespace {

enum class Fault { BadAddress, Abort };

struct FaultCase {
  const char* name;
  Fault fault;
  int errorNumber;  // errno when the fault comes
  bool released;    // the causes let go before the fault
  bool memoryLine;  // ends with "More Memory Please!!" and status 1
};

void PrintTo(const FaultCase& test, std::ostream* out) {
  *out << test.name;
}

// A store to a page that may not be written.
void storeToBadAddress() {
  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile int*>(page) = 1;
}

struct ChildEnd {
  std::string out;
  bool exitedWithOne = false;
};

ChildEnd crashChild(const FaultCase& test) {
  int pipeEnds[2];
  EXPECT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    addFaultCause(endIfMemoryRanOut);
    if (test.released) {
      releaseFaultCauses();
    }
    errno = test.errorNumber;
    if (test.fault == Fault::BadAddress) {
      storeToBadAddress();
    } else {
      std::abort();
    }
    _exit(0);
  }
  close(pipeEnds[1]);
  ChildEnd end;
  char buffer[256];
  for (ssize_t got = 0; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    end.out.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  end.exitedWithOne = WIFEXITED(status) && WEXITSTATUS(status) == 1;
  return end;
}

class FaultCauseTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultCauseTest, OnlyAMemoryFailureEndsWithTheMemoryLine) {
  const FaultCase& test = GetParam();
  const ChildEnd end = crashChild(test);
  if (test.memoryLine) {
    EXPECT_TRUE(end.exitedWithOne);
    EXPECT_EQ(end.out, "More Memory Please!!\n");
  } else {
    EXPECT_EQ(end.out.find("More Memory"), std::string::npos) << end.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultCauseTest,
    ::testing::Values(FaultCase{"BadAddressAfterAFailedAllocation", Fault::BadAddress, ENOMEM,
                                false, true},
                      FaultCase{"AbortAfterAFailedAllocation", Fault::Abort, ENOMEM, false, true},
                      FaultCase{"BadAddressWithMemoryToSpare", Fault::BadAddress, 0, false, false},
                      FaultCase{"AbortWithMemoryToSpare", Fault::Abort, EINVAL, false, false},
                      FaultCase{"BadAddressOnceReleased", Fault::BadAddress, ENOMEM, true, false}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// Cause n says it was asked by writing its digit, and claims nothing.
template <char Digit>
void askedCause() {
  const char digit = Digit;
  (void)!write(STDOUT_FILENO, &digit, 1);
}

// What the causes a child registers say when it then crashes.
std::string causesAsked(void (*registerCauses)()) {
  int pipeEnds[2];
  EXPECT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    registerCauses();
    storeToBadAddress();
    _exit(0);
  }
  close(pipeEnds[1]);
  std::string out;
  char buffer[64];
  for (ssize_t got = 0; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    out.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // An unclaimed crash stays a crash: the signal's own end, or the address checker's report where
  // the tests run under it; never the child's normal end.
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an unclaimed crash stays a crash";
  return out;
}

TEST(FaultCauseRegistration, CausesAreAskedOnceEachUpToFourAndAgainAfterARelease) {
  struct Row {
    const char* what;
    void (*registerCauses)();
    std::string asked;
  };
  const std::vector<Row> rows = {
      {"three",
       [] {
         addFaultCause(askedCause<'1'>);
         addFaultCause(askedCause<'2'>);
         addFaultCause(askedCause<'3'>);
       },
       "123"},
      {"four, the most",
       [] {
         addFaultCause(askedCause<'1'>);
         addFaultCause(askedCause<'2'>);
         addFaultCause(askedCause<'3'>);
         addFaultCause(askedCause<'4'>);
       },
       "1234"},
      {"five",
       [] {
         addFaultCause(askedCause<'1'>);
         addFaultCause(askedCause<'2'>);
         addFaultCause(askedCause<'3'>);
         addFaultCause(askedCause<'4'>);
         addFaultCause(askedCause<'5'>);
       },
       "1234"},
      {"one added twice",
       [] {
         addFaultCause(askedCause<'1'>);
         addFaultCause(askedCause<'2'>);
         addFaultCause(askedCause<'1'>);
       },
       "12"},
      {"released",
       [] {
         addFaultCause(askedCause<'1'>);
         releaseFaultCauses();
       },
       ""},
      {"added again after a release",
       [] {
         addFaultCause(askedCause<'1'>);
         addFaultCause(askedCause<'2'>);
         releaseFaultCauses();
         addFaultCause(askedCause<'1'>);
       },
       "1"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(causesAsked(row.registerCauses), row.asked) << row.what;
  }
}

}  // namespace
}  // namespace tolva
