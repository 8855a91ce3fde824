#include <windows.h>

#include <chrono>
#include <string>

#include "tests/support/child_process.h"

namespace test_support {
namespace {

constexpr auto kPatience = std::chrono::seconds(20);

[[nodiscard]] DWORD PatienceMs() {
  return static_cast<DWORD>(std::chrono::milliseconds(kPatience).count());
}

// Closes a handle when it goes out of scope.
class Owned {
 public:
  explicit Owned(HANDLE handle = nullptr) noexcept : handle_(handle) {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() {
    if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  [[nodiscard]] HANDLE get() const noexcept { return handle_; }
  [[nodiscard]] bool valid() const noexcept {
    return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

// An inheritable temporary file that goes away when its last handle closes.
[[nodiscard]] HANDLE TemporaryFile() {
  char folder[MAX_PATH];
  char path[MAX_PATH];
  if (::GetTempPathA(MAX_PATH, folder) == 0 || ::GetTempFileNameA(folder, "ch", 0, path) == 0) {
    return INVALID_HANDLE_VALUE;
  }
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return ::CreateFileA(
      path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

[[nodiscard]] std::string ReadAll(HANDLE file) {
  std::string bytes;
  if (::SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return bytes;
  char buffer[4096];
  DWORD got = 0;
  while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
    bytes.append(buffer, got);
  return bytes;
}

// One argument as the C run-time of the child splits its command line:
// backslashes are literal except before a quotation mark.
void AppendQuoted(std::string& line, const std::string& arg) {
  line += '"';
  std::size_t backslashes = 0;
  for (const char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, '\\');
  line += '"';
}

// A cross build knows the child by its path on the build machine; the child
// lies beside this test program, so it is found there by its file name.
[[nodiscard]] std::string BesideThisProgram(const std::string& program) {
  char self[MAX_PATH];
  const DWORD length = ::GetModuleFileNameA(nullptr, self, MAX_PATH);
  if (length == 0 || length == MAX_PATH) return program;
  std::string path(self, length);
  path.erase(path.find_last_of("\\/") + 1);
  return path + program.substr(program.find_last_of("\\/") + 1);
}

}  // namespace

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const ChildOptions& options) {
  ChildResult result;
  const Owned out(TemporaryFile());
  const Owned err(TemporaryFile());
  if (!out.valid() || !err.valid()) return result;

  const std::string path = BesideThisProgram(program);
  std::string line;
  AppendQuoted(line, path);
  for (const std::string& arg : args) {
    line += ' ';
    AppendQuoted(line, arg);
  }

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = out.get();
  startup.hStdError = options.close_stderr ? nullptr : err.get();
  // The child raises Ctrl+C on a console of its own. One without a window
  // needs no desktop, which Wine would first have to start.
  const DWORD flags = options.interrupt_when_ready ? CREATE_NO_WINDOW : 0;
  PROCESS_INFORMATION child{};
  if (!::CreateProcessA(path.c_str(), line.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                        &startup, &child)) {
    return result;
  }
  const Owned process(child.hProcess);
  const Owned thread(child.hThread);

  DWORD code = 0;
  if (::WaitForSingleObject(child.hProcess, PatienceMs()) != WAIT_OBJECT_0) {
    ::TerminateProcess(child.hProcess, 1);
    ::WaitForSingleObject(child.hProcess, INFINITE);
  } else if (::GetExitCodeProcess(child.hProcess, &code) && code < 0xc0000000) {
    // Codes from 0xc0000000 on are exceptions that ended it, not exits.
    result.exited = true;
    result.status = static_cast<int>(code);
  }
  result.out = ReadAll(out.get());
  result.err = ReadAll(err.get());
  return result;
}

}  // namespace test_support
