// A swap that failed is not tried again until the server offers another version: the check
// run over and over, as a player restarting the client would, against in-memory fakes.

#include "core/update/update_loop_guard.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui_ids.h"
#include "core/update/update_worker.h"

namespace {

constexpr const char kVersionUrl[] = "http://up.example:80/dl/ver.txt";
constexpr const char kProgramUrl[] = "http://up.example:80/dl/Game.exe";
constexpr const char kGuardFile[] = "C:\\AppData\\Launcher.held-update";

// Every signature holds: the guard does not depend on what is signed.
class AcceptingSignatures : public SignatureCheck {
 public:
  bool Verify(std::span<const std::uint8_t>, ByteReader&, std::span<const std::uint8_t>) override { return true; }
};

// One machine: its files, the update server and the program folder, which outlive each run.
class Machine : public UpdateFetcher, public UpdateFiles, public UpdateSystem {
 public:
  std::map<std::string, std::string> files;
  std::string serverVersion = "1.5";
  std::string programUrl = kProgramUrl;
  std::string localVersion = "1.4";
  // How the swap ends: the script starts (Windows), or the swap is done in place (Linux).
  std::optional<bool> swapInPlace;
  bool scriptStarts = true;
  std::vector<std::string> fetched;
  std::vector<unsigned> posted;

  // One start of the client: its update check.
  UpdateOutcome Start() {
    fetched.clear();
    posted.clear();
    const UpdateRequest request{"/dl/ver.txt",
                                programUrl.substr(programUrl.find("/dl/")),
                                "up.example",
                                localVersion,
                                80,
                                "C:\\AppData",
                                "B" + std::string(86, 'A') + "="};
    return RunUpdateCheck(request, {*this, *this, *this, signatures_});
  }
  std::size_t ProgramFetches() const {
    std::size_t count = 0;
    for (const std::string& url : fetched) count += url.ends_with(".exe") ? 1 : 0;
    return count;
  }

  bool Fetch(const std::string& url, const std::string& localPath, std::uint64_t) override {
    fetched.push_back(url);
    if (url == kVersionUrl)
      files[localPath] = serverVersion + "\r\n";
    else if (url == programUrl)
      files[localPath] = "MZ";
    else if (url == programUrl + ".sig")
      files[localPath] = std::string(64, 's');
    else
      return false;
    return true;
  }
  std::optional<std::string> ReadHead(const std::string& path, std::size_t limit) override {
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second.substr(0, limit);
  }
  std::unique_ptr<ByteReader> Open(const std::string& path) override {
    const auto it = files.find(path);
    if (it == files.end()) return nullptr;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(it->second.data());
    return std::make_unique<SpanReader>(std::span(bytes, it->second.size()));
  }
  bool Write(const std::string& path, std::string_view bytes) override {
    files[path] = std::string(bytes);
    return true;
  }
  void Remove(const std::string& path) override { files.erase(path); }
  std::uint32_t TickCount() override { return 7; }
  std::string ProgramPath() override { return "C:\\Games\\Launcher.exe"; }
  std::string CurrentDirectory() override { return "C:\\Games"; }
  std::string SystemFolder() override { return "C:\\Windows\\system32"; }
  bool StartScript(const std::string&, const std::vector<std::pair<std::string, std::string>>&) override {
    return scriptStarts;
  }
  std::optional<bool> SwapProgram(const std::string&, const std::string&) override { return swapInPlace; }
  void EndProcess() override {}
  void PostResult(unsigned message) override { posted.push_back(message); }

 private:
  AcceptingSignatures signatures_;
};

TEST(UpdateLoopGuard, AFailedSwapIsNotTriedAgainUntilAnotherVersionIsOffered) {
  struct Case {
    const char* what;
    std::optional<bool> swapInPlace;
    bool scriptStarts;
    UpdateOutcome firstOutcome;
  };
  // The script swap fails after the process has ended: the old program is simply back.
  const Case cases[] = {
      {"the script restored the old program", std::nullopt, true, UpdateOutcome::kSwapStarted},
      {"the script did not start", std::nullopt, false, UpdateOutcome::kScriptNotCreated},
      {"the swap in place failed", false, true, UpdateOutcome::kScriptNotCreated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Machine machine;
    machine.swapInPlace = c.swapInPlace;
    machine.scriptStarts = c.scriptStarts;
    EXPECT_EQ(machine.Start(), c.firstOutcome);
    EXPECT_EQ(machine.ProgramFetches(), 1u);
    EXPECT_EQ(machine.files.count(kGuardFile), 1u);

    // The same version again, at every later start: only the version file is fetched.
    for (int start = 0; start < 3; ++start) {
      EXPECT_EQ(machine.Start(), UpdateOutcome::kNotNewer);
      EXPECT_EQ(machine.fetched, std::vector<std::string>{kVersionUrl});
      EXPECT_EQ(machine.posted, std::vector<unsigned>{kUpdateNotNewerMessage});
    }

    // Another version line, or the same line for another program address, is tried.
    machine.serverVersion = "1.6";
    EXPECT_EQ(machine.Start(), c.firstOutcome);
    EXPECT_EQ(machine.ProgramFetches(), 1u);
    machine.programUrl = "http://up.example:80/dl/Other.exe";
    EXPECT_EQ(machine.Start(), c.firstOutcome);
    EXPECT_EQ(machine.ProgramFetches(), 1u);
  }
}

TEST(UpdateLoopGuard, ASwapThatWorkedLeavesNoMarkAndNothingHeldBack) {
  Machine machine;
  machine.swapInPlace = true;
  EXPECT_EQ(machine.Start(), UpdateOutcome::kSwapStarted);
  // The new program finds nothing newer and drops the mark.
  machine.localVersion = "1.5";
  EXPECT_EQ(machine.Start(), UpdateOutcome::kNotNewer);
  EXPECT_EQ(machine.files.count(kGuardFile), 0u);
  // Had it been put back by hand, the old program would update again.
  machine.localVersion = "1.4";
  EXPECT_EQ(machine.Start(), UpdateOutcome::kSwapStarted);
  EXPECT_EQ(machine.ProgramFetches(), 1u);
}

TEST(UpdateLoopGuard, AMarkThatDoesNotMatchExactlyHoldsNothingBack) {
  const char* marks[] = {"", "http://up.example:80/dl/Game.exe\n1.5", "http://up.example:80/dl/Game.exe\n1.5\n\n",
                         "http://up.example:80/dl/Game.exe\n1.50\n", "1.5\n"};
  for (const char* mark : marks) {
    SCOPED_TRACE(mark);
    Machine machine;
    machine.swapInPlace = false;
    machine.files[kGuardFile] = mark;
    machine.Start();
    EXPECT_EQ(machine.ProgramFetches(), 1u);
  }
}

TEST(UpdateLoopGuard, MarkLiesBesideTheDownloadsNamedAfterTheProgram) {
  struct Case {
    const char* folder;
    const char* program;
    const char* path;
  };
  const Case cases[] = {
      {"C:\\Users\\a\\AppData\\Roaming", "C:\\Games\\Launcher.exe",
       "C:\\Users\\a\\AppData\\Roaming\\Launcher.held-update"},
      {"C:\\AppData\\", "D:\\x\\game.v2.exe", "C:\\AppData\\game.v2.held-update"},
      {"/home/a/.cache/gameclient", "/opt/game/gameclient", "/home/a/.cache/gameclient/gameclient.held-update"},
      {"/home/a/.cache/gameclient/", "/opt/game/gameclient", "/home/a/.cache/gameclient/gameclient.held-update"},
  };
  Machine files;
  for (const Case& c : cases) {
    EXPECT_EQ(UpdateLoopGuard(files, c.folder, c.program).path(), c.path);
  }
}

}  // namespace
