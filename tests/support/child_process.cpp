/*
 * Runs a program as a child process and collects its exit status and what it wrote to its standard
 * streams. The output goes to temporary files, read only once the child has ended, so a child that
 * writes a lot never blocks on a full pipe. On request the child gets a pipe on which it reports
 * that it is ready, and is then sent SIGINT.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

namespace test_support {
namespace {

// Applies separately to the wait for readiness and to the wait for the end, so one call can take
// about twice this.
constexpr auto kPatience = std::chrono::seconds(20);
constexpr int kReadyDescriptor = 3;

struct FileCloser {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The child writes through a duplicate of this descriptor and so moves the shared file position;
// without the rewind, reading would start at the end.
std::string ReadAll(std::FILE* file) {
  std::string bytes;
  std::rewind(file);
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    bytes.append(buffer, got);
  }
  return bytes;
}

// Waits for `pid` until the patience runs out, then kills it.
int Wait(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  int wait_status = 0;
  while (::waitpid(pid, &wait_status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &wait_status, 0);
      // Tells the caller that the child was killed for taking too long; the waitpid before it has
      // already reaped it.
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return wait_status;
}

}  // namespace

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const ChildOptions& options) {
  ChildResult result;
  const File out(std::tmpfile());
  const File err(std::tmpfile());
  if (!out || !err) return result;
  int ready[2] = {-1, -1};
  if (options.interrupt_when_ready && ::pipe2(ready, O_CLOEXEC) != 0) return result;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fileno(out.get()), STDOUT_FILENO);
  if (options.close_stderr) {
    posix_spawn_file_actions_addclose(&actions, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_adddup2(&actions, fileno(err.get()), STDERR_FILENO);
  }
  if (options.interrupt_when_ready) {
    posix_spawn_file_actions_adddup2(&actions, ready[1], kReadyDescriptor);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigaddset(&signals, SIGINT);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  // Without these flags posix_spawn ignores the mask and the defaults set above, and the child
  // could inherit a blocked or ignored SIGINT.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  std::string name = program;
  argv.push_back(name.data());
  // The argv pointers lead into these strings, so they must stay unchanged until the spawn.
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (options.interrupt_when_ready) {
    ::close(ready[1]);
    // The parent's write end has to be closed by now: if the child ends without reporting, the
    // read then gives 0 bytes and no signal is sent.
    pollfd readable{ready[0], POLLIN, 0};
    const int patience_ms = std::chrono::milliseconds(kPatience).count();
    char byte = 0;
    if (spawned == 0 && ::poll(&readable, 1, patience_ms) == 1 && ::read(ready[0], &byte, 1) == 1) {
      ::kill(pid, SIGINT);
    }
    ::close(ready[0]);
  }
  if (spawned != 0) return result;

  const int wait_status = Wait(pid);
  // A child ended by a signal counts as not exited and gets status -1, like one that ran out of
  // time.
  result.exited = wait_status != -1 && WIFEXITED(wait_status);
  result.status = result.exited ? WEXITSTATUS(wait_status) : -1;
  result.out = ReadAll(out.get());
  result.err = ReadAll(err.get());
  return result;
}

}  // namespace test_support
