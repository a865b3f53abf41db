#include "gtk/update/linux_update.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <memory>
#include <thread>

#include "core/app/program_base_name.h"
#include "core/packed/field_text.h"
#include "core/ui_ids.h"
#include "gtk/common/file_descriptor.h"
#include "gtk/common/process.h"
#include "gtk/update/curl_fetcher.h"
#include "gtk/update/openssl_signature_check.h"
#include "gtk/update/program_swap.h"

namespace {

bool ReadUpTo(int fd, std::size_t limit, std::string& out) {
  char piece[4096];
  while (out.size() < limit) {
    const ssize_t got = read(fd, piece, std::min(sizeof piece, limit - out.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    out.append(piece, static_cast<std::size_t>(got));
  }
  return true;
}

// Reads an open file front to back; closes it when done.
class FileReader : public ByteReader {
 public:
  explicit FileReader(int fd) : fd_(fd) {}
  std::optional<std::size_t> Read(std::span<std::uint8_t> buffer) override {
    for (;;) {
      const ssize_t got = read(fd_.get(), buffer.data(), buffer.size());
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) return std::nullopt;
    }
  }

 private:
  Fd fd_;
};

class LinuxUpdateFiles : public UpdateFiles {
 public:
  std::optional<std::string> ReadHead(const std::string& path, std::size_t limit) override {
    const Fd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    std::string head;
    if (fd.get() < 0 || !ReadUpTo(fd.get(), limit, head)) return std::nullopt;
    return head;
  }
  std::unique_ptr<ByteReader> Open(const std::string& path) override {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return nullptr;
    return std::make_unique<FileReader>(fd);
  }
  bool Write(const std::string& path, std::string_view bytes) override {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
      const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
      if (written < 0 && errno == EINTR) continue;
      ok = written > 0;
      if (ok) done += static_cast<std::size_t>(written);
    }
    if (close(fd) == 0 && ok) return true;
    unlink(path.c_str());
    return false;
  }
  void Remove(const std::string& path) override { unlink(path.c_str()); }
};

// The program's arguments as it was started, argv[0] included.
std::vector<std::string> OwnArguments() {
  gchar* text = nullptr;
  gsize length = 0;
  std::vector<std::string> arguments;
  if (!g_file_get_contents("/proc/self/cmdline", &text, &length, nullptr)) return arguments;
  for (gsize start = 0; start < length;) {
    const std::string argument(text + start);
    start += argument.size() + 1;
    arguments.push_back(argument);
  }
  g_free(text);
  return arguments;
}

// Where results go: made on the main thread, which alone reads the weak reference, so the
// receiver never holds the last reference of a widget on the worker's thread.
struct Mailbox {
  Mailbox(GObject* object, UpdateResultReceiver call) : receiver(call) { g_weak_ref_init(&owner, object); }
  ~Mailbox() { g_weak_ref_clear(&owner); }
  Mailbox(const Mailbox&) = delete;
  Mailbox& operator=(const Mailbox&) = delete;
  GWeakRef owner;
  UpdateResultReceiver receiver;
};

struct Posted {
  std::shared_ptr<Mailbox> mailbox;
  unsigned message;
};

gboolean DeliverResult(gpointer data) {
  const std::unique_ptr<Posted> posted(static_cast<Posted*>(data));
  if (GObject* owner = static_cast<GObject*>(g_weak_ref_get(&posted->mailbox->owner))) {
    posted->mailbox->receiver(owner, posted->message);
    g_object_unref(owner);
  }
  return G_SOURCE_REMOVE;
}

class LinuxUpdateSystem : public UpdateSystem {
 public:
  explicit LinuxUpdateSystem(std::shared_ptr<Mailbox> mailbox) : mailbox_(std::move(mailbox)) {}

  std::uint32_t TickCount() override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
  }
  std::string ProgramPath() override { return OwnProgramPath().value_or(""); }
  std::string CurrentDirectory() override { return ::CurrentDirectory().value_or(""); }
  // Only the replacement script calls programs of the system folder, and this client swaps
  // without a script (SwapProgram answers), so nothing asks for it. The folder of the
  // system's own programs is named all the same, for a caller that does.
  std::string SystemFolder() override { return "/usr/bin"; }
  // The swap needs no script here (SwapProgram).
  bool StartScript(const std::string&, const std::vector<std::pair<std::string, std::string>>&) override {
    return false;
  }
  std::optional<bool> SwapProgram(const std::string& programPath, const std::string& downloadPath) override {
    return SwapProgramFile(programPath, downloadPath, OwnArguments());
  }
  void EndProcess() override { _exit(0); }
  void PostResult(unsigned message) override { g_idle_add(DeliverResult, new Posted{mailbox_, message}); }

 private:
  std::shared_ptr<Mailbox> mailbox_;
};

void RunWorker(const UpdateRequest& request, LinuxUpdateSystem& system) {
  try {
    CurlFetcher fetcher(ProgramBaseName(system.ProgramPath()));
    LinuxUpdateFiles files;
    OpensslSignatureCheck signatures;
    RunUpdateCheck(request, {fetcher, files, system, signatures});
  } catch (...) {
    // Out of memory or the like: report a failed check rather than end the launcher.
    system.PostResult(kUpdateVersionFetchFailedMessage);
  }
}

}  // namespace

std::string UpdateDownloadFolder(const std::string& programPath) {
  return std::string(g_get_user_cache_dir()) + "/" + ProgramBaseName(programPath);
}

bool StartUpdateWorker(const LauncherSettings& settings, GObject* owner, UpdateResultReceiver receiver) {
  static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!curlReady) return false;
  const std::string folder = UpdateDownloadFolder(OwnProgramPath().value_or(""));
  // Private to the user: nobody else may plant or change a download before it is checked.
  g_mkdir_with_parents(folder.c_str(), 0700);
  UpdateRequest request{FieldText(settings.versionUrl),
                        FieldText(settings.exeUrl),
                        FieldText(settings.server),
                        FieldText(settings.version),
                        settings.port,
                        folder,
                        FieldText(settings.updateKey)};
  try {
    auto system = std::make_unique<LinuxUpdateSystem>(std::make_shared<Mailbox>(owner, receiver));
    std::thread([request = std::move(request), system = std::move(system)] { RunWorker(request, *system); }).detach();
    return true;
  } catch (...) {
    return false;
  }
}
