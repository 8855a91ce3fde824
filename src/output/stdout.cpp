#include "output/stdout.h"

#include <cstdint>
#include <mutex>

#include "output/console.h"
#include "output/platform.h"

namespace output {
namespace {

// The platform's console as a sink for the console writer.
class PlatformConsole final : public ConsoleSink {
 public:
  explicit PlatformConsole(platform::Handle handle) noexcept : handle_(handle) {}

  [[nodiscard]] std::size_t Show(std::u16string_view units) noexcept override {
    const platform::Written written = platform::WriteToConsole(handle_, units);
    return written.failed ? 0 : written.taken;
  }

 private:
  platform::Handle handle_;
};

// The process's one standard output stream.
class StandardOutput {
 public:
  StandardOutput() noexcept : stream_(platform::OpenStandardOutput()) {}

  [[nodiscard]] WriteResult Write(std::string_view bytes) noexcept {
    const std::lock_guard<std::mutex> hold(lock_);
    switch (stream_.kind) {
      case platform::StreamKind::kNone:
        return {0, true};
      case platform::StreamKind::kConsole: {
        PlatformConsole console(stream_.handle);
        return console_.Write(bytes, console);
      }
      case platform::StreamKind::kFile:
        break;
    }
    const platform::Written written = platform::WriteToFile(stream_.handle, bytes);
    return {static_cast<std::int32_t>(written.taken),
            written.failed || written.taken != bytes.size()};
  }

 private:
  const platform::OutputStream stream_;
  std::mutex lock_;
  ConsoleWriter console_;  // used for a console only
};

StandardOutput& TheStandardOutput() noexcept {
  static StandardOutput stream;
  return stream;
}

}  // namespace

namespace detail {

void SetUpStandardOutput() noexcept { (void)TheStandardOutput(); }

}  // namespace detail

WriteResult WriteStandardOutput(std::string_view bytes) noexcept {
  return TheStandardOutput().Write(bytes);
}

}  // namespace output
