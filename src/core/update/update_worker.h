#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/update/update_signature.h"

// The self-update check that runs on its own thread while the launcher is open: fetch the
// version file, and when the server's version is newer, fetch the new program and its
// signature, check it, swap it in (with the replacement script, or where the platform swaps
// the program itself, without) and end the process. Every other outcome posts one result
// message. The platform parts are the interfaces below, so
// the whole algorithm runs on plain data here.

// What the check reads: copies of configuration values, taken before the thread starts.
// Paths and texts are UTF-8.
struct UpdateRequest {
  std::string versionUrl;
  std::string exeUrl;
  std::string server;
  std::string version;  // this distribution's version
  std::int32_t port = 80;
  std::string appDataDir;  // where fetched files go
  std::string updateKey;   // base64 public key; empty: no update can be installed
};

// Fetches `url` into the file `localPath`: true when a 2xx response's whole body is there
// and holds at most `maxBytes` bytes. A failed fetch, a larger body among them, leaves no
// file.
class UpdateFetcher {
 public:
  virtual ~UpdateFetcher() = default;
  virtual bool Fetch(const std::string& url, const std::string& localPath, std::uint64_t maxBytes) = 0;
};

class UpdateFiles {
 public:
  virtual ~UpdateFiles() = default;
  // At most `limit` bytes from the start of the file; nullopt when it cannot be opened.
  virtual std::optional<std::string> ReadHead(const std::string& path, std::size_t limit) = 0;
  // The file opened for reading front to back; null when it cannot be opened.
  virtual std::unique_ptr<ByteReader> Open(const std::string& path) = 0;
  // Creates or replaces the file with exactly `bytes`; false when that fails.
  virtual bool Write(const std::string& path, std::string_view bytes) = 0;
  // Deletes the file if it exists; failures are ignored.
  virtual void Remove(const std::string& path) = 0;
};

class UpdateSystem {
 public:
  virtual ~UpdateSystem() = default;
  // Milliseconds since the system started; wraps around.
  virtual std::uint32_t TickCount() = 0;
  // The running program's full path and the current directory; empty when unknown.
  virtual std::string ProgramPath() = 0;
  virtual std::string CurrentDirectory() = 0;
  // The system folder, whose programs the replacement script calls by full path; empty
  // when unknown.
  virtual std::string SystemFolder() = 0;
  // Starts the batch script, by its full path, through the command interpreter, hidden, at
  // idle priority, with the program's environment and `environment` (name, UTF-8 value)
  // added, without waiting for it; false when it could not be started.
  virtual bool StartScript(const std::string& scriptPath,
                           const std::vector<std::pair<std::string, std::string>>& environment) = 0;
  // Swaps the running program `programPath` for the checked file `downloadPath` without a
  // script and starts it with the program's arguments: true when the new program runs and
  // this process may end, false when the swap failed and the old program is back in place.
  // nullopt on platforms that swap with the replacement script instead.
  virtual std::optional<bool> SwapProgram(const std::string& programPath, const std::string& downloadPath) {
    static_cast<void>(programPath);
    static_cast<void>(downloadPath);
    return std::nullopt;
  }
  // Ends the whole process at once (exit code 0). Returns only in tests.
  virtual void EndProcess() = 0;
  // Posts the result message to the window that started the check.
  virtual void PostResult(unsigned message) = 0;
};

struct UpdateServices {
  UpdateFetcher& fetcher;
  UpdateFiles& files;
  UpdateSystem& system;
  SignatureCheck& signatures;
};

enum class UpdateOutcome {
  kVersionFetchFailed,
  kVersionUnreadable,
  kNotNewer,
  kProgramFetchFailed,
  kSignatureRejected,
  kScriptNotCreated,
  kSwapStarted,
};

// The result message of an outcome (none for kSwapStarted: the process ends).
unsigned UpdateResultMessage(UpdateOutcome outcome);

// Runs one update check. Posts the outcome's message, or starts the swap and ends the process.
// Nothing thrown inside leaves it: an exception ends the check with the result of the step
// it was in, and the files of that step are removed.
UpdateOutcome RunUpdateCheck(const UpdateRequest& request, UpdateServices services);
