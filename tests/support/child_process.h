#ifndef TESTS_SUPPORT_CHILD_PROCESS_H_
#define TESTS_SUPPORT_CHILD_PROCESS_H_

#include <string>
#include <vector>

namespace test_support {

// How a child is run: its standard output and standard error are caught in
// files, SIGINT starts at its default handling whatever the test runner set.
struct ChildOptions {
  bool close_stderr = false;
  // Once the child is ready, it is interrupted. On POSIX it gets the write
  // end of a pipe as descriptor 3, writes a byte there and is sent SIGINT; on
  // Windows it gets a console of its own, without a window, and raises Ctrl+C
  // there itself.
  bool interrupt_when_ready = false;
};

struct ChildResult {
  bool exited = false;  // ended by exit, not by a signal
  int status = -1;      // the exit status, when exited
  std::string out;
  std::string err;
};

// Runs `program` with `args` and waits for it (at most a few seconds, then it
// is killed and counts as not exited).
[[nodiscard]] ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                                   const ChildOptions& options = {});

}  // namespace test_support

#endif  // TESTS_SUPPORT_CHILD_PROCESS_H_
