// The update check's every outcome, over fakes of the network, the files and the system.

#include "core/update/update_worker.h"

#include <gtest/gtest.h>

#include <map>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../../common/bytes.h"
#include "core/ui_ids.h"
#include "core/update/download_limits.h"
#include "core/update/replacement_script.h"

namespace {

// A stand-in for ECDSA: the "signature" of a message under a key is a keyed checksum of
// it, so a signature over other bytes or under another key does not verify.
Bytes FakeSign(const Bytes& key, const Bytes& message) {
  // The key and then the message are mixed into one 64-bit value: each byte is xored in and then
  // multiplied. Folding in 0xFF after each part stops bytes from moving between key and message
  // unnoticed, so key "ab" with message "c" hashes differently from key "a" with message "bc".
  std::uint64_t hash = 1469598103934665603ull;
  for (const Bytes* part : {&key, &message}) {
    for (std::uint8_t b : *part) hash = (hash ^ b) * 1099511628211ull;
    hash = (hash ^ 0xFF) * 1099511628211ull;
  }
  Bytes signature(kUpdateSignatureSize);
  // The kUpdateSignatureSize bytes are filled by repeating the hash's eight bytes, lowest first.
  // Byte i takes the bits from (i % 8) * 8 upward, so bytes 1 and 9 are equal.
  for (std::size_t i = 0; i < signature.size(); ++i) signature[i] = static_cast<std::uint8_t>(hash >> (i % 8 * 8));
  return signature;
}

// Reads the message in pieces of a few bytes, so pieces never line up with its parts.
class FakeSignatures : public SignatureCheck {
 public:
  // The message is pulled through a 7-byte buffer until a read returns zero, so the worker has to
  // hand over a reader positioned at the start of the whole signed message.
  bool Verify(std::span<const std::uint8_t> point, ByteReader& message,
              std::span<const std::uint8_t> signature) override {
    Bytes whole;
    std::uint8_t piece[7];
    for (;;) {
      const auto read = message.Read(piece);
      // A failed read counts as a bad signature, not as a short message. This is how the case
      // where the program read fails halfway ends in kSignatureRejected.
      if (!read) return false;
      if (*read == 0) break;
      whole.insert(whole.end(), piece, piece + *read);
    }
    // FakeSign always returns kUpdateSignatureSize bytes, so a signature one byte short or one
    // byte long never matches. The point and the message must both be the ones that were signed.
    return FakeSign(Bytes(point.begin(), point.end()), whole) == Bytes(signature.begin(), signature.end());
  }
};

// Builds a kUpdateKeySize-byte key filled with one value, so a different fill gives a different
// key. The lead 0x04 is the one ParseUpdateKey accepts, and 0x05 is one it rejects.
Bytes KeyPoint(std::uint8_t fill) {
  Bytes point(kUpdateKeySize, fill);
  point[0] = 0x04;
  return point;
}

// Files by path; a path can be made unreadable, unwritable, or to fail halfway through
// reading. Opening a path that `throwing` names throws.
class FakeFiles : public UpdateFiles {
 public:
  // Contents by path. FileNames reads the keys to tell which files a run left behind.
  std::map<std::string, Bytes> files;
  // Paths that ReadHead and Open treat as absent while they stay listed in files.
  std::set<std::string> unreadable;
  std::set<std::string> unwritable;
  // Paths whose reader fails once half their bytes, rounded down, have been handed out.
  std::set<std::string> failsHalfway;
  // Paths whose Open throws std::bad_alloc before any lookup, even when no such file exists.
  std::set<std::string> throwing;

  // Returns at most `limit` leading bytes as text, or the whole file when it is shorter. An absent
  // or unreadable path gives nullopt.
  std::optional<std::string> ReadHead(const std::string& path, std::size_t limit) override {
    const auto it = files.find(path);
    if (it == files.end() || unreadable.count(path) != 0) return std::nullopt;
    const Bytes& bytes = it->second;
    return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(limit, bytes.size())));
  }
  // Each call gives a fresh reader over its own copy of the bytes, so a path can be read more than
  // once. The 14-byte "MZ new program" in failsHalfway gets failAt 7: the first 7-byte read
  // succeeds and the second fails.
  std::unique_ptr<ByteReader> Open(const std::string& path) override {
    if (throwing.count(path) != 0) throw std::bad_alloc();
    const auto it = files.find(path);
    if (it == files.end() || unreadable.count(path) != 0) return nullptr;
    return std::make_unique<Reader>(it->second, failsHalfway.count(path) != 0 ? it->second.size() / 2 : SIZE_MAX);
  }
  // An unwritable path returns false and keeps any old contents. Otherwise the bytes replace the
  // file whole, which is how the old script in the success test gets overwritten.
  bool Write(const std::string& path, std::string_view bytes) override {
    if (unwritable.count(path) != 0) return false;
    files[path] = ToBytes(bytes);
    return true;
  }
  // Erasing an absent path does nothing, so the worker may remove files it never made.
  void Remove(const std::string& path) override { files.erase(path); }

 private:
  // Hands out the bytes and fails once `failAt` of them have gone.
  class Reader : public ByteReader {
   public:
    Reader(Bytes bytes, std::size_t failAt) : bytes_(std::move(bytes)), failAt_(failAt) {}
    // Copies as many bytes as fit in the buffer, remain in the file and come before failAt_,
    // whichever is least. At the end of the bytes it returns 0, which the caller takes as the end.
    // With failAt_ at SIZE_MAX the last bound never binds.
    std::optional<std::size_t> Read(std::span<std::uint8_t> buffer) override {
      // Once at_ reaches failAt_, every later read fails, even one that would have reached the
      // end. An empty file in failsHalfway fails on its first read.
      if (at_ >= failAt_) return std::nullopt;
      const std::size_t size = std::min({buffer.size(), bytes_.size() - at_, failAt_ - at_});
      std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), size, buffer.begin());
      at_ += size;
      return size;
    }

   private:
    Bytes bytes_;
    std::size_t failAt_;
    // The bytes handed out so far. It never passes bytes_.size() or failAt_.
    std::size_t at_ = 0;
  };
};

// The server's answers by address: a body, a status outside 2xx, or nothing at all
// (transport failure). As the real fetch does, only a 2xx body within the limit leaves a
// file. An address in `throwing` throws.
struct Answer {
  // Any status whose hundreds digit is not 2 fails the fetch; for example, 404 / 100 is 4.
  int status = 200;
  Bytes body;
};

class FakeServer : public UpdateFetcher {
 public:
  // Holds a reference to the files so that a good fetch lands where the worker then reads it. The
  // FakeFiles must outlive the server.
  explicit FakeServer(FakeFiles& files) : files_(files) {}
  std::map<std::string, Answer> answers;
  std::set<std::string> throwing;
  // Every address asked for, in order, including fetches that fail or throw.
  std::vector<std::string> requested;
  std::map<std::string, std::uint64_t> limits;  // by address

  bool Fetch(const std::string& url, const std::string& localPath, std::uint64_t maxBytes) override {
    // The request and its bound are recorded before any throw, so an address that throws still
    // shows up in requested and limits.
    requested.push_back(url);
    limits[url] = maxBytes;
    if (throwing.count(url) != 0) throw std::bad_alloc();
    // The target is cleared first, so a failed fetch never leaves an older file at the local path.
    files_.files.erase(localPath);
    const auto it = answers.find(url);
    // A body even one byte over maxBytes fails just as a transport error does; for example, a
    // version file of kMaxVersionFileBytes + 1 bytes.
    if (it == answers.end() || it->second.status / 100 != 2 || it->second.body.size() > maxBytes) return false;
    files_.files[localPath] = it->second.body;
    return true;
  }

 private:
  FakeFiles& files_;
};

class FakeSystem : public UpdateSystem {
 public:
  // The tick goes into the download names: 4242 gives "4242ver.txt" and "4242Game.exe" under the
  // app data folder.
  std::uint32_t tick = 4242;
  // The stem of this name shows up in the script name, in the held-update mark and in the namesake
  // looked for in the download folder.
  std::string program = "C:\\Games\\Launcher.exe";
  std::string currentDirectory = "C:\\Work";
  std::string systemFolder = "C:\\Windows\\system32";
  // What StartScript reports after recording the call. With false, the script is recorded as
  // started yet the start counts as failed.
  bool scriptStarts = true;
  // Makes StartScript throw before it records anything.
  bool scriptThrows = false;
  // Where the platform swaps the program itself: how that ends (nullopt: the script swaps).
  std::optional<bool> swapInPlace;
  // Makes SwapProgram throw before it records anything.
  bool swapThrows = false;
  std::vector<std::pair<std::string, std::string>> swapped;  // program, download
  std::vector<std::string> started;
  // The environment of the last start, which the tests compare with MakeReplacementScript's.
  std::vector<std::pair<std::string, std::string>> scriptEnvironment;
  // Set by EndProcess. Every failure case expects it to stay false.
  bool ended = false;
  // Messages posted to the UI: a success posts none and each failure posts exactly one.
  std::vector<unsigned> posted;

  std::uint32_t TickCount() override { return tick; }
  std::string ProgramPath() override { return program; }
  std::string CurrentDirectory() override { return currentDirectory; }
  std::string SystemFolder() override { return systemFolder; }
  bool StartScript(const std::string& scriptPath,
                   const std::vector<std::pair<std::string, std::string>>& environment) override {
    if (scriptThrows) throw std::bad_alloc();
    started.push_back(scriptPath);
    scriptEnvironment = environment;
    return scriptStarts;
  }
  // The pair is recorded only when swapInPlace has a value. With nullopt the worker goes on to the
  // script and swapped stays empty.
  std::optional<bool> SwapProgram(const std::string& programPath, const std::string& downloadPath) override {
    if (swapThrows) throw std::bad_alloc();
    if (swapInPlace) swapped.emplace_back(programPath, downloadPath);
    return swapInPlace;
  }
  void EndProcess() override { ended = true; }
  void PostResult(unsigned message) override { posted.push_back(message); }
};

// These are the addresses that the request's server, port and paths expand to. The signature sits
// at the program's address plus ".sig".
constexpr const char kVersionUrl[] = "http://up.example:80/dl/ver.txt";
constexpr const char kProgramUrl[] = "http://up.example:80/dl/Game.exe";
constexpr const char kSignatureUrl[] = "http://up.example:80/dl/Game.exe.sig";
// Local names join the app data folder, the tick and the URL's file name.
constexpr const char kVersionFile[] = "C:\\AppData\\4242ver.txt";
constexpr const char kProgramFile[] = "C:\\AppData\\4242Game.exe";
// The tests expect the script in the current directory, named after the program's stem.
constexpr const char kScriptFile[] = "C:\\Work\\Launcher_update.bat";
// Written before every swap (update_loop_guard.h).
constexpr const char kGuardFile[] = "C:\\AppData\\Launcher.held-update";

// Members are built in declaration order, so files exists before server takes a reference to it.
struct UpdateRun {
  FakeFiles files;
  FakeServer server{files};
  FakeSystem system;
  FakeSignatures signatures;
  // The fields, in order, are: version path, program path, server, local version, port, app data
  // folder and Base64 update key. The server's "1.30" is newer than the local "1.4" because minors
  // compare as numbers, and 4 < 30.
  UpdateRequest request{"/dl/ver.txt", "/dl/Game.exe",           "up.example", "1.4", 80,
                        "C:\\AppData", EncodeBase64(KeyPoint(7))};
  Bytes program = ToBytes("MZ new program");

  // A newer version on the server with its program, signed with the distribution's key.
  UpdateRun() {
    // Only the first line, "1.30", is read as the version; the notes after it are ignored.
    server.answers[kVersionUrl] = {200, ToBytes("1.30\r\nnotes\r\n")};
    server.answers[kProgramUrl] = {200, program};
    // The signature covers the version line together with the program bytes, under the same key
    // the request carries.
    server.answers[kSignatureUrl] = {200, FakeSign(KeyPoint(7), SignedUpdateMessage("1.30", program))};
  }

  // Runs one whole check against the shared fakes. A test adjusts the fakes first and then calls
  // this once.
  UpdateOutcome Check() { return RunUpdateCheck(request, {server, files, system, signatures}); }

  // Only the names count here; contents are checked separately where they matter.
  std::set<std::string> FileNames() const {
    std::set<std::string> names;
    for (const auto& [name, bytes] : files.files) names.insert(name);
    return names;
  }
};

// The success path: three fetches in order, no message posted, one script started and the process
// ended.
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
  // The text matches the one for empty paths, so every path reaches the script through its
  // environment rather than its text.
  EXPECT_EQ(script, MakeReplacementScript("", "", "", "").text);
  EXPECT_EQ(
      run.system.scriptEnvironment,
      MakeReplacementScript("C:\\Games\\Launcher.exe", kProgramFile, "C:\\Work", "C:\\Windows\\system32").environment);
  // Each file is fetched within its bound.
  EXPECT_EQ(run.server.limits, (std::map<std::string, std::uint64_t>{{kVersionUrl, kMaxVersionFileBytes},
                                                                     {kProgramUrl, kMaxProgramBytes},
                                                                     {kSignatureUrl, kUpdateSignatureBytes}}));
}

// With swapInPlace set, SwapProgram gets the running program's path and the verified download, and
// no script is written or started.
TEST(UpdateCheck, APlatformThatSwapsInPlaceGetsTheCheckedDownloadAndNoScript) {
  UpdateRun run;
  run.system.swapInPlace = true;
  EXPECT_EQ(run.Check(), UpdateOutcome::kSwapStarted);
  EXPECT_EQ(run.system.swapped,
            (std::vector<std::pair<std::string, std::string>>{{"C:\\Games\\Launcher.exe", kProgramFile}}));
  EXPECT_TRUE(run.system.started.empty());
  EXPECT_TRUE(run.system.posted.empty());
  EXPECT_TRUE(run.system.ended);
  // The swap copied the download into place: only the mark stays.
  EXPECT_EQ(run.FileNames(), std::set<std::string>{kGuardFile});
}

// A file named like the program in the download folder is removed before the download starts.
TEST(UpdateCheck, AFileUnderTheProgramsNameInTheDownloadFolderGoesBeforeTheDownload) {
  const std::string namesake = "C:\\AppData\\Launcher.exe";
  UpdateRun run;
  run.files.files[namesake] = ToBytes("planted");
  // Gone even when the download then fails.
  run.server.answers.erase(kProgramUrl);
  EXPECT_EQ(run.Check(), UpdateOutcome::kProgramFetchFailed);
  EXPECT_EQ(run.FileNames(), std::set<std::string>{});

  // A program that runs from the download folder itself is left alone.
  UpdateRun inside;
  // This path differs from the namesake only in letter case and is still taken for it, so the
  // comparison ignores case.
  inside.system.program = "c:\\appdata\\LAUNCHER.exe";
  inside.files.files[namesake] = ToBytes("the running program");
  EXPECT_EQ(inside.Check(), UpdateOutcome::kSwapStarted);
  EXPECT_EQ(inside.files.files[namesake], ToBytes("the running program"));
}

TEST(UpdateCheck, NamesItsFilesAfterTheSignedTickCount) {
  UpdateRun run;
  // Read as a signed 32-bit value, 2147483653 is -2147483643, and the file name keeps that sign.
  run.system.tick = 0x80000000u + 5;  // after about 24.8 days of uptime
  // A trailing separator on the folder is not doubled in the joined names.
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
  // Every failed fetch leaves no file, because FakeServer clears the target first. A failure at
  // the script or swap stage leaves only the held-update mark, so the download is removed. With an
  // empty program path, the mark's name loses its stem.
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
       {}},
      {"version file unreadable",
       [](UpdateRun& r) { r.files.unreadable.insert(kVersionFile); },
       UpdateOutcome::kVersionUnreadable,
       kUpdateVersionUnreadableMessage,
       {}},
      {"version file above its bound",
       [](UpdateRun& r) { r.server.answers[kVersionUrl].body.resize(kMaxVersionFileBytes + 1, ' '); },
       UpdateOutcome::kVersionFetchFailed,
       kUpdateVersionFetchFailedMessage,
       {}},
      {"version fetch throws",
       [](UpdateRun& r) { r.server.throwing.insert(kVersionUrl); },
       UpdateOutcome::kVersionFetchFailed,
       kUpdateVersionFetchFailedMessage,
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
       {}},
      {"program fetch throws",
       [](UpdateRun& r) { r.server.throwing.insert(kProgramUrl); },
       UpdateOutcome::kProgramFetchFailed,
       kUpdateProgramFetchFailedMessage,
       {}},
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
         // "1.5" is signed instead of "1.30", so the version line is part of what must match.
         r.server.answers[kSignatureUrl].body = FakeSign(KeyPoint(7), SignedUpdateMessage("1.5", r.program));
       },
       UpdateOutcome::kSignatureRejected,
       kUpdateSignatureRejectedMessage,
       {}},
      {"signature over the line with its line end",
       [](UpdateRun& r) {
         // The version line is checked without its CR, so a signature over "1.30\r" does not
         // match.
         r.server.answers[kSignatureUrl].body = FakeSign(KeyPoint(7), SignedUpdateMessage("1.30\r", r.program));
       },
       UpdateOutcome::kSignatureRejected,
       kUpdateSignatureRejectedMessage,
       {}},
      {"signature over another file",
       [](UpdateRun& r) {
         // The version line is right but the program bytes are not.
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
         // KeyPoint(8) differs from the request's KeyPoint(7), so the check rejects it.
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
      {"signature one byte too long",
       [](UpdateRun& r) { r.server.answers[kSignatureUrl].body.push_back(0); },
       UpdateOutcome::kSignatureRejected,
       kUpdateSignatureRejectedMessage,
       {}},
      {"program read fails halfway",
       [](UpdateRun& r) { r.files.failsHalfway.insert(kProgramFile); },
       UpdateOutcome::kSignatureRejected,
       kUpdateSignatureRejectedMessage,
       {}},
      {"reading the program throws",
       [](UpdateRun& r) { r.files.throwing.insert(kProgramFile); },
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
       {kGuardFile}},
      {"program path unknown",
       [](UpdateRun& r) { r.system.program = ""; },
       UpdateOutcome::kScriptNotCreated,
       kUpdateScriptNotCreatedMessage,
       {"C:\\AppData\\.held-update"}},
      {"system folder unknown",
       [](UpdateRun& r) { r.system.systemFolder = ""; },
       UpdateOutcome::kScriptNotCreated,
       kUpdateScriptNotCreatedMessage,
       {kGuardFile}},
      {"starting the script throws",
       [](UpdateRun& r) { r.system.scriptThrows = true; },
       UpdateOutcome::kScriptNotCreated,
       kUpdateScriptNotCreatedMessage,
       {kGuardFile}},
      {"script does not start",
       [](UpdateRun& r) { r.system.scriptStarts = false; },
       UpdateOutcome::kScriptNotCreated,
       kUpdateScriptNotCreatedMessage,
       {kGuardFile}},
      {"swap in place failed",
       [](UpdateRun& r) { r.system.swapInPlace = false; },
       UpdateOutcome::kScriptNotCreated,
       kUpdateScriptNotCreatedMessage,
       {kGuardFile}},
      {"swap in place throws",
       [](UpdateRun& r) { r.system.swapThrows = true; },
       UpdateOutcome::kScriptNotCreated,
       kUpdateScriptNotCreatedMessage,
       {kGuardFile}},
  };
  // Each case starts from a fresh run, so no arrangement carries over into the next. SCOPED_TRACE
  // names the case in any failure.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UpdateRun run;
    c.arrange(run);
    EXPECT_EQ(run.Check(), c.outcome);
    // Exactly one message is posted, and it is the one for this outcome.
    EXPECT_EQ(run.system.posted, std::vector<unsigned>{c.message});
    EXPECT_FALSE(run.system.ended);
    EXPECT_EQ(run.FileNames(), c.filesLeft);
  }
}

}  // namespace
