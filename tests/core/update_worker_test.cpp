// The update check's every outcome, over fakes of the network, the files and the system.

#include "update/update_worker.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui_ids.h"
#include "update/replacement_script.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the text's bytes one for one, with no terminator added.
Bytes ToBytes(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// A stand-in for ECDSA: the "signature" of a message under a key is a keyed checksum of
// it, so a signature over other bytes or under another key does not verify.
Bytes FakeSign(const Bytes& key, const Bytes& message) {
  // Each byte of the key and then of the message is xored in and multiplied. The 0xFF folded in
  // after each part keeps a byte from moving between key and message unnoticed.
  std::uint64_t hash = 1469598103934665603ull;
  for (const Bytes* part : {&key, &message}) {
    for (std::uint8_t b : *part) hash = (hash ^ b) * 1099511628211ull;
    hash = (hash ^ 0xFF) * 1099511628211ull;
  }
  Bytes signature(kUpdateSignatureSize);
  // Repeats the eight hash bytes, lowest first, across kUpdateSignatureSize bytes.
  for (std::size_t i = 0; i < signature.size(); ++i) signature[i] = static_cast<std::uint8_t>(hash >> (i % 8 * 8));
  return signature;
}

class FakeSignatures : public SignatureCheck {
 public:
  // The message arrives whole as one span. Verification holds only when the key and the message
  // together reproduce the given bytes, length included.
  bool Verify(std::span<const std::uint8_t> point, std::span<const std::uint8_t> message,
              std::span<const std::uint8_t> signature) override {
    return FakeSign(Bytes(point.begin(), point.end()), Bytes(message.begin(), message.end())) ==
           Bytes(signature.begin(), signature.end());
  }
};

// A kUpdateKeySize-byte key of one fill byte behind the lead 0x04. Fills 7 and 8 give two distinct
// keys.
Bytes KeyPoint(std::uint8_t fill) {
  Bytes point(kUpdateKeySize, fill);
  point[0] = 0x04;
  return point;
}

// Files by path; a path can be made unreadable or unwritable.
class FakeFiles : public UpdateFiles {
 public:
  // Contents by path. FileNames lists these keys, readable or not.
  std::map<std::string, Bytes> files;
  // Listed but unreadable: ReadHead and ReadAll give nullopt for these paths.
  std::set<std::string> unreadable;
  std::set<std::string> unwritable;

  // Built on ReadAll, so unreadable paths fail here too. At most `limit` leading bytes are
  // returned.
  std::optional<std::string> ReadHead(const std::string& path, std::size_t limit) override {
    const auto bytes = ReadAll(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(std::min(limit, bytes->size())));
  }
  // Returns a copy of the whole file, or nullopt when it is absent or unreadable.
  std::optional<Bytes> ReadAll(const std::string& path) override {
    const auto it = files.find(path);
    if (it == files.end() || unreadable.count(path) != 0) return std::nullopt;
    return it->second;
  }
  // An unwritable path is refused and left as it was. Otherwise the file is replaced whole.
  bool Write(const std::string& path, std::string_view bytes) override {
    if (unwritable.count(path) != 0) return false;
    files[path] = ToBytes(bytes);
    return true;
  }
  // Removing an absent path does nothing.
  void Remove(const std::string& path) override { files.erase(path); }
};

// The server's answers by address: a body, or a status outside 2xx (an empty file is left,
// as the real fetch does), or nothing at all (transport failure, no file).
struct Answer {
  // A hundreds digit of 2 succeeds. Anything else leaves an empty file and fails.
  int status = 200;
  Bytes body;
};

class FakeServer : public UpdateFetcher {
 public:
  // The FakeFiles must outlive the server.
  explicit FakeServer(FakeFiles& files) : files_(files) {}
  std::map<std::string, Answer> answers;
  std::vector<std::string> requested;

  // An unknown address fails without touching the local path, so any earlier file there stays. A
  // known address always writes: the body on 2xx and zero bytes otherwise.
  bool Fetch(const std::string& url, const std::string& localPath) override {
    requested.push_back(url);
    const auto it = answers.find(url);
    if (it == answers.end()) return false;
    // For example, 500 / 100 is 5: an empty file is written and false is returned, which is why
    // the 500 case leaves the download behind.
    files_.files[localPath] = it->second.status / 100 == 2 ? it->second.body : Bytes();
    return it->second.status / 100 == 2;
  }

 private:
  FakeFiles& files_;
};

class FakeSystem : public UpdateSystem {
 public:
  // 4242 becomes the prefix of the download names.
  std::uint32_t tick = 4242;
  std::string program = "C:\\Games\\Launcher.exe";
  std::string currentDirectory = "C:\\Work";
  // Returned by StartScript after the call has been recorded.
  bool scriptStarts = true;
  std::vector<std::string> started;
  std::vector<std::pair<std::string, std::string>> scriptEnvironment;
  bool ended = false;
  std::vector<unsigned> posted;

  std::uint32_t TickCount() override { return tick; }
  std::string ProgramPath() override { return program; }
  std::string CurrentDirectory() override { return currentDirectory; }
  bool StartScript(const std::string& scriptPath,
                   const std::vector<std::pair<std::string, std::string>>& environment) override {
    // Every start is recorded, whether or not it succeeds.
    started.push_back(scriptPath);
    scriptEnvironment = environment;
    return scriptStarts;
  }
  void EndProcess() override { ended = true; }
  void PostResult(unsigned message) override { posted.push_back(message); }
};

// The addresses the request expands to. The signature sits at the program's address plus ".sig".
constexpr const char kVersionUrl[] = "http://up.example:80/dl/ver.txt";
constexpr const char kProgramUrl[] = "http://up.example:80/dl/Game.exe";
constexpr const char kSignatureUrl[] = "http://up.example:80/dl/Game.exe.sig";
// Local names join the app data folder, the tick and the URL's file name.
constexpr const char kVersionFile[] = "C:\\AppData\\4242ver.txt";
constexpr const char kProgramFile[] = "C:\\AppData\\4242Game.exe";
constexpr const char kScriptFile[] = "C:\\Work\\Launcher_update.bat";
// Written before every swap (update_loop_guard.h).
constexpr const char kGuardFile[] = "C:\\AppData\\Launcher.held-update";

// files is declared before server, which holds a reference to it.
struct UpdateRun {
  FakeFiles files;
  FakeServer server{files};
  FakeSystem system;
  FakeSignatures signatures;
  // The local version "1.4" is older than the server's "1.30" because minors compare as numbers.
  UpdateRequest request{"/dl/ver.txt", "/dl/Game.exe",           "up.example", "1.4", 80,
                        "C:\\AppData", EncodeBase64(KeyPoint(7))};
  Bytes program = ToBytes("MZ new program");

  // A newer version on the server with its program, signed with the distribution's key.
  UpdateRun() {
    // Only the first line, "1.30", counts as the version.
    server.answers[kVersionUrl] = {200, ToBytes("1.30\r\nnotes\r\n")};
    server.answers[kProgramUrl] = {200, program};
    // Signs the version line with the program bytes under the request's key.
    server.answers[kSignatureUrl] = {200, FakeSign(KeyPoint(7), SignedUpdateMessage("1.30", program))};
  }

  // Runs the whole check once against the fakes.
  UpdateOutcome Check() { return RunUpdateCheck(request, {server, files, system, signatures}); }

  std::set<std::string> FileNames() const {
    std::set<std::string> names;
    for (const auto& [name, bytes] : files.files) names.insert(name);
    return names;
  }
};

// The success path: three fetches in order, the script written and started, the process ended and
// nothing posted.
TEST(UpdateCheck, NewerSignedVersionWritesTheScriptStartsItAndEnds) {
  UpdateRun run;
  run.files.files[kScriptFile] = ToBytes("an old script");
  EXPECT_EQ(run.Check(), UpdateOutcome::kSwapStarted);
  EXPECT_EQ(run.server.requested, (std::vector<std::string>{kVersionUrl, kProgramUrl, kSignatureUrl}));
  EXPECT_TRUE(run.system.posted.empty());
  EXPECT_EQ(run.system.started, std::vector<std::string>{kScriptFile});
  EXPECT_TRUE(run.system.ended);
  // The version file and the signature are gone; the program waits for the script.
  EXPECT_EQ(run.FileNames(), (std::set<std::string>{kProgramFile, kScriptFile, kGuardFile}));
  EXPECT_EQ(run.files.files[kProgramFile], run.program);
  const std::string script(run.files.files[kScriptFile].begin(), run.files.files[kScriptFile].end());
  // The text does not depend on the paths, because the paths come in through the environment.
  EXPECT_EQ(script, MakeReplacementScript("", "", "").text);
  // The folder handed to the script here is the app data folder, not the current directory.
  EXPECT_EQ(run.system.scriptEnvironment,
            MakeReplacementScript("C:\\Games\\Launcher.exe", kProgramFile, "C:\\AppData").environment);
}

TEST(UpdateCheck, NamesItsFilesAfterTheSignedTickCount) {
  UpdateRun run;
  // Read as a signed 32-bit value, 2147483653 is -2147483643, which the name keeps.
  run.system.tick = 0x80000000u + 5;  // after about 24.8 days of uptime
  // The trailing separator is not doubled when the names are joined.
  run.request.appDataDir = "C:\\AppData\\";
  EXPECT_EQ(run.Check(), UpdateOutcome::kSwapStarted);
  EXPECT_EQ(run.FileNames(), (std::set<std::string>{"C:\\AppData\\-2147483643Game.exe", kScriptFile, kGuardFile}));
}

TEST(UpdateCheck, EachFailurePostsItsMessageAndLeavesTheFilesTheWayItShould) {
  struct Case {
    const char* what;
    void (*arrange)(UpdateRun&);
    UpdateOutcome outcome;
    unsigned message;
    std::set<std::string> filesLeft;
  };
  // A transport failure leaves nothing, but a 404 or 500 leaves the empty file that FakeServer
  // wrote. Failures after the download keep both the download and the held-update mark. When the
  // program path is empty, the mark's name loses its stem.
  const Case cases[] = {
      {"no server configured",
       [](UpdateRun& r) { r.request.server = ""; },
       UpdateOutcome::kVersionFetchFailed,
       kUpdateVersionFetchFailedMessage,
       {}},
      {"version file unreachable",
       [](UpdateRun& r) { r.server.answers.erase(kVersionUrl); },
       UpdateOutcome::kVersionFetchFailed,
       kUpdateVersionFetchFailedMessage,
       {}},
      {"version file answered 404",
       [](UpdateRun& r) { r.server.answers[kVersionUrl].status = 404; },
       UpdateOutcome::kVersionFetchFailed,
       kUpdateVersionFetchFailedMessage,
       {kVersionFile}},
      {"version file unreadable",
       [](UpdateRun& r) { r.files.unreadable.insert(kVersionFile); },
       UpdateOutcome::kVersionUnreadable,
       kUpdateVersionUnreadableMessage,
       {}},
      {"same version",
       [](UpdateRun& r) { r.request.version = "1.30"; },
       UpdateOutcome::kNotNewer,
       kUpdateNotNewerMessage,
       {}},
      {"older version",
       [](UpdateRun& r) { r.request.version = "1.31"; },
       UpdateOutcome::kNotNewer,
       kUpdateNotNewerMessage,
       {}},
      {"empty version file",
       [](UpdateRun& r) { r.server.answers[kVersionUrl].body = {}; },
       UpdateOutcome::kNotNewer,
       kUpdateNotNewerMessage,
       {}},
      {"program unreachable",
       [](UpdateRun& r) { r.server.answers.erase(kProgramUrl); },
       UpdateOutcome::kProgramFetchFailed,
       kUpdateProgramFetchFailedMessage,
       {}},
      {"program answered 500",
       [](UpdateRun& r) { r.server.answers[kProgramUrl].status = 500; },
       UpdateOutcome::kProgramFetchFailed,
       kUpdateProgramFetchFailedMessage,
       {kProgramFile}},
      {"no key in the distribution",
       [](UpdateRun& r) { r.request.updateKey = ""; },
       UpdateOutcome::kSignatureRejected,
       kUpdateSignatureRejectedMessage,
       {}},
      {"a key that is no point",
       [](UpdateRun& r) { r.request.updateKey = "AAAA"; },
       UpdateOutcome::kSignatureRejected,
       kUpdateSignatureRejectedMessage,
       {}},
      {"no signature on the server",
       [](UpdateRun& r) { r.server.answers.erase(kSignatureUrl); },
       UpdateOutcome::kSignatureRejected,
       kUpdateSignatureRejectedMessage,
       {}},
      {"signature answered 404",
       [](UpdateRun& r) { r.server.answers[kSignatureUrl].status = 404; },
       UpdateOutcome::kSignatureRejected,
       kUpdateSignatureRejectedMessage,
       {}},
      {"signature over another version line",
       [](UpdateRun& r) {
         // "1.5" is signed instead of "1.30", so the version line must match too.
         r.server.answers[kSignatureUrl].body = FakeSign(KeyPoint(7), SignedUpdateMessage("1.5", r.program));
       },
       UpdateOutcome::kSignatureRejected,
       kUpdateSignatureRejectedMessage,
       {}},
      {"signature over the line with its line end",
       [](UpdateRun& r) {
         // The line is checked without its CR, so the extra byte breaks the match.
         r.server.answers[kSignatureUrl].body = FakeSign(KeyPoint(7), SignedUpdateMessage("1.30\r", r.program));
       },
       UpdateOutcome::kSignatureRejected,
       kUpdateSignatureRejectedMessage,
       {}},
      {"signature over another file",
       [](UpdateRun& r) {
         // The right version line with the wrong program bytes.
         r.server.answers[kSignatureUrl].body = FakeSign(KeyPoint(7), SignedUpdateMessage("1.30", ToBytes("MZ old")));
       },
       UpdateOutcome::kSignatureRejected,
       kUpdateSignatureRejectedMessage,
       {}},
      {"program truncated in transit",
       [](UpdateRun& r) { r.server.answers[kProgramUrl].body.resize(r.program.size() - 1); },
       UpdateOutcome::kSignatureRejected,
       kUpdateSignatureRejectedMessage,
       {}},
      {"signature under another key",
       [](UpdateRun& r) {
         // This key differs from the request's KeyPoint(7), so the check rejects it.
         r.server.answers[kSignatureUrl].body = FakeSign(KeyPoint(8), SignedUpdateMessage("1.30", r.program));
       },
       UpdateOutcome::kSignatureRejected,
       kUpdateSignatureRejectedMessage,
       {}},
      {"signature truncated",
       [](UpdateRun& r) { r.server.answers[kSignatureUrl].body.pop_back(); },
       UpdateOutcome::kSignatureRejected,
       kUpdateSignatureRejectedMessage,
       {}},
      {"downloaded program unreadable",
       [](UpdateRun& r) { r.files.unreadable.insert(kProgramFile); },
       UpdateOutcome::kSignatureRejected,
       kUpdateSignatureRejectedMessage,
       {}},
      {"script cannot be created",
       [](UpdateRun& r) { r.files.unwritable.insert(kScriptFile); },
       UpdateOutcome::kScriptNotCreated,
       kUpdateScriptNotCreatedMessage,
       {kProgramFile, kGuardFile}},
      {"program path unknown",
       [](UpdateRun& r) { r.system.program = ""; },
       UpdateOutcome::kScriptNotCreated,
       kUpdateScriptNotCreatedMessage,
       {kProgramFile, "C:\\AppData\\.held-update"}},
      {"script does not start",
       [](UpdateRun& r) { r.system.scriptStarts = false; },
       UpdateOutcome::kScriptNotCreated,
       kUpdateScriptNotCreatedMessage,
       {kProgramFile, kGuardFile}},
  };
  // Each case gets a fresh run, and the trace names the case on failure.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UpdateRun run;
    c.arrange(run);
    EXPECT_EQ(run.Check(), c.outcome);
    EXPECT_EQ(run.system.posted, std::vector<unsigned>{c.message});
    // No failure ends the process.
    EXPECT_FALSE(run.system.ended);
    EXPECT_EQ(run.FileNames(), c.filesLeft);
  }
}

}  // namespace
