// The self-update on Windows: fetching over WinINet from a loopback server, the CNG
// signature check, the worker in a program of its own started as the launcher starts it,
// and the replacement script run by the system's command interpreter.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it builds on.
#include <bcrypt.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "../common/update_test_vector.h"
#include "core/ui_ids.h"
#include "core/update/replacement_script.h"
#include "support/loopback_http_server.h"
#include "support/running_client.h"
#include "temp_dir.h"
#include "test_signing_key.h"
#include "win32/common/text.h"
#include "win32/update/bcrypt_signature_check.h"
#include "win32/update/http_download.h"
#include "win32/update/win32_update_services.h"

namespace {

namespace fs = std::filesystem;
using Response = LoopbackHttpServer::Response;

std::string Utf8(const fs::path& path) {
  return ToNarrow(path.wstring(), CodePage::kUtf8);
}

std::string Text(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

std::string Pattern(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(i * 7 + i / 251);
  return text;
}

fs::path BesideTests(const char* relative) {
  wchar_t self[MAX_PATH * 4];
  GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
  return (fs::path(self).parent_path() / relative).lexically_normal();
}

// Polls `done` every 50 ms for at most `seconds`.
bool WaitFor(const std::function<bool()>& done, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    if (done()) return true;
    Sleep(50);
  }
  return done();
}

// The report the swap marker leaves in `folder`, once it can be read; nullopt when none
// arrives within `seconds`. The file can show up before Wine lets another process open it,
// so a failed read is waited out like a missing file.
std::optional<std::string> WaitForStartReport(const fs::path& folder, int seconds) {
  std::optional<std::string> report;
  WaitFor(
      [&] {
        try {
          report = Text(ReadFileBytes(folder / L"started.txt"));
          return true;
        } catch (const std::runtime_error&) {
          return false;
        }
      },
      seconds);
  return report;
}

std::set<std::wstring> Names(const fs::path& folder) {
  std::set<std::wstring> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().wstring());
  return names;
}

// A port on which nothing listens.
int ClosedPort() {
  const LoopbackHttpServer server;
  return server.port();
}

TEST(HttpDownload, WritesTheBodyOfA2xxAnswerAndNothingElse) {
  LoopbackHttpServer server;
  TempDir dir;
  const std::string big = Pattern(5000);
  struct Case {
    const char* what;
    std::optional<Response> response;  // none: nothing listens
    bool result;
    std::optional<std::string> file;  // none: no file afterwards
  };
  const Case cases[] = {
      {"a body of several pieces", Response{200, big}, true, big},
      {"an empty body", Response{200, ""}, true, ""},
      {"204 without a body", Response{204, ""}, true, ""},
      {"not found", Response{404, "missing page"}, false, std::nullopt},
      {"server error", Response{500, "oops"}, false, std::nullopt},
      {"a redirect status", Response{304, ""}, false, std::nullopt},
      {"a transfer broken halfway", Response{200, big, 2000}, false, std::nullopt},
      {"connection refused", std::nullopt, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A file of that name from before: replaced on success, gone after any failure.
    const fs::path local = dir.Write(L"fetched.bin", ToBytes("stale"));
    std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/f";
    if (c.response) {
      server.Set("/f", *c.response);
      url = server.Url("/f");
    }
    HttpDownload download;
    download.SetTarget(url, Utf8(local));
    EXPECT_EQ(download.Download(), c.result);
    EXPECT_EQ(fs::exists(local), c.file.has_value());
    if (c.file && fs::exists(local)) {
      EXPECT_EQ(Text(ReadFileBytes(local)), *c.file);
    }
  }
}

TEST(HttpDownload, RefusesABodyAboveItsLimitAndLeavesNoFile) {
  LoopbackHttpServer server;
  TempDir dir;
  constexpr std::uint64_t kLimit = 3000;
  const std::string piece = Pattern(1000);
  struct Case {
    const char* what;
    Response response;
    bool result;
    bool held;  // the server held the connection: the client must have left it
  };
  const Case cases[] = {
      {"a body of exactly the limit", {200, Pattern(3000)}, true, false},
      {"one byte more", {200, Pattern(3001)}, false, false},
      // Refused on the announced length, before any byte of the body: the server sends none.
      {"a larger length announced", {200, "", std::string::npos, false, 3001}, false, true},
      {"a body without end and without a length", {200, piece, std::string::npos, true}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int heldBefore = server.LastHeld().answers;
    server.Set("/f", c.response);
    const fs::path local = dir.path() / L"fetched.bin";
    HttpDownload download;
    download.SetTarget(server.Url("/f"), Utf8(local));
    download.SetLimit(kLimit);
    EXPECT_EQ(download.Download(), c.result);
    EXPECT_EQ(fs::exists(local), c.result);
    if (c.held) {
      ASSERT_TRUE(WaitFor([&] { return server.LastHeld().answers > heldBefore; }, 20));
      EXPECT_TRUE(server.LastHeld().clientLeft);
    }
  }
}

TEST(HttpDownload, FailsWithoutAFileForAMissingFolderOrAnInvalidAddress) {
  LoopbackHttpServer server;
  server.Set("/f", {200, "body"});
  TempDir dir;
  HttpDownload toMissingFolder;
  toMissingFolder.SetTarget(server.Url("/f"), Utf8(dir.path() / L"missing" / L"f.bin"));
  EXPECT_FALSE(toMissingFolder.Download());
  EXPECT_FALSE(fs::exists(dir.path() / L"missing"));

  for (const char* url : {"", "not an address", "http://"}) {
    HttpDownload invalid;
    invalid.SetTarget(url, Utf8(dir.path() / L"f.bin"));
    EXPECT_FALSE(invalid.Download()) << url;
    EXPECT_FALSE(fs::exists(dir.path() / L"f.bin")) << url;
  }
}

TEST(HttpDownload, SendsTheProgramNameAsAgentAndFetchesOnlyOnce) {
  LoopbackHttpServer server;
  server.Set("/v.txt", {200, "1.2"});
  TempDir dir;
  // A folder whose name needs more than ASCII.
  const fs::path folder = dir.path() / L"数据 é";
  fs::create_directory(folder);
  HttpDownload download;
  download.SetTarget(server.Url("/v.txt"), Utf8(folder / L"v.txt"));
  ASSERT_TRUE(download.Download());
  EXPECT_TRUE(download.Download());
  EXPECT_EQ(Text(ReadFileBytes(folder / L"v.txt")), "1.2");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].second, "win32_tests");
}

bool Verifies(const std::string& updateKey, const std::string& line, const Bytes& program, const Bytes& signature) {
  const auto key = ParseUpdateKey(updateKey);
  BcryptSignatureCheck check;
  return key && check.VerifyBytes(*key, SignedUpdateMessage(line, program), signature);
}

TEST(BcryptSignatureCheck, AcceptsThePackToolsSignatureAndNothingElse) {
  const Bytes signature(std::begin(kFixedSignature), std::end(kFixedSignature));
  const Bytes program = FixedProgram();
  EXPECT_TRUE(Verifies(kFixedUpdateKey, kFixedVersionLine, program, signature));

  Bytes changed = program;
  changed[1234] ^= 0x01;
  Bytes flipped = signature;
  flipped[40] ^= 0x01;
  Bytes offCurve = *ParseUpdateKey(kFixedUpdateKey);
  offCurve[64] ^= 0x01;
  const struct {
    const char* what;
    std::string key;
    std::string line;
    Bytes program;
    Bytes signature;
  } rejected[] = {
      {"another version line", kFixedUpdateKey, "2.8", program, signature},
      {"another file", kFixedUpdateKey, kFixedVersionLine, changed, signature},
      {"a truncated file", kFixedUpdateKey, kFixedVersionLine, Bytes(program.begin(), program.end() - 1), signature},
      {"a changed signature", kFixedUpdateKey, kFixedVersionLine, program, flipped},
      {"a truncated signature", kFixedUpdateKey, kFixedVersionLine, program,
       Bytes(signature.begin(), signature.end() - 1)},
      {"a key off the curve", EncodeBase64(offCurve), kFixedVersionLine, program, signature},
      {"another key", TestSigningKey().updateKey(), kFixedVersionLine, program, signature},
  };
  for (const auto& c : rejected) EXPECT_FALSE(Verifies(c.key, c.line, c.program, c.signature)) << c.what;
}

TEST(BcryptSignatureCheck, HashesAFileAsItReadsIt) {
  TestSigningKey key;
  TempDir dir;
  const Bytes program = ToBytes(Pattern(3 * 64 * 1024 + 5));
  const fs::path file = dir.Write(L"program.exe", program);
  const std::string signature = key.Sign("1.30", program);
  const auto point = ParseUpdateKey(key.updateKey());
  ASSERT_TRUE(point);
  Win32UpdateFiles files;
  BcryptSignatureCheck check;
  const auto verify = [&](const std::string& line) {
    const std::unique_ptr<ByteReader> reader = files.Open(Utf8(file));
    SignedUpdateReader message(line, *reader);
    return check.Verify(*point, message, ToBytes(signature));
  };
  EXPECT_TRUE(verify("1.30"));
  EXPECT_FALSE(verify("1.31"));
}

// The files of one run of the update worker: the program that runs it, the application-data
// folder and the current directory, each in a folder whose name holds "%" and characters
// beyond ASCII.
struct UpdateScene {
  TempDir root;
  fs::path programFolder = root.path() / L"100% 游戏 Café";
  fs::path program = programFolder / L"Game%OS%.exe";
  fs::path appData = root.path() / L"应用%数据%";
  fs::path current = root.path() / L"当前 dir";
  fs::path result = root.path() / L"result.txt";

  UpdateScene() {
    for (const fs::path& folder : {programFolder, appData, current}) fs::create_directory(folder);
    fs::copy_file(BesideTests(CG_UPDATE_HOST_FROM_TESTS), program);
  }

  // Runs the program until it ends; its exit code (1001 when it hung and was killed).
  DWORD Run(const std::string& server, int port, const std::string& version, const std::string& updateKey) {
    const std::wstring previous = _wgetenv(L"APPDATA") != nullptr ? _wgetenv(L"APPDATA") : L"";
    SetEnvironmentVariableW(L"APPDATA", appData.c_str());
    const std::wstring arguments = L"\"" + result.wstring() + L"\" " + ToWide(server, CodePage::kUtf8) + L" " +
                                   std::to_wstring(port) + L" /dl/ver.txt /dl/Game.exe " +
                                   ToWide(version, CodePage::kUtf8) + L" \"" + ToWide(updateKey, CodePage::kUtf8) +
                                   L"\"";
    RunningClient worker;
    const bool started = worker.Start(program, arguments, current);
    SetEnvironmentVariableW(L"APPDATA", previous.empty() ? nullptr : previous.c_str());
    if (!started) return 1000;
    return worker.Ended(90000) ? worker.ExitCode() : 1001;
  }

  std::string Result() const { return fs::exists(result) ? Text(ReadFileBytes(result)) : "none"; }
};

TEST(UpdateWorker, EachFailurePostsItsMessageAndLeavesTheFoldersAsTheyShouldBe) {
  LoopbackHttpServer server;
  TestSigningKey key;
  ASSERT_FALSE(key.updateKey().empty()) << "no P-256 keys from CNG";
  const std::string program = Pattern(3000) + "NEW";
  const std::string signature = key.Sign("1.30", ToBytes(program));
  ASSERT_EQ(signature.size(), 64u);

  struct Case {
    const char* what;
    std::vector<std::pair<std::string, Response>> served;
    std::string version;
    bool withKey;
    bool scriptBlocked;  // a folder takes the script's name
    unsigned message;
    // What stays in the application-data folder, by the end of each name, with its content.
    std::vector<std::pair<std::wstring, std::string>> left;
  };
  const Case cases[] = {
      {"nothing served", {}, "1.4", true, false, kUpdateVersionFetchFailedMessage, {}},
      {"version file above 4 KiB",
       {{"/dl/ver.txt", {200, "1.30\r\n" + std::string(4096, ' ')}}},
       "1.4",
       true,
       false,
       kUpdateVersionFetchFailedMessage,
       {}},
      {"not newer", {{"/dl/ver.txt", {200, "1.30\r\n"}}}, "1.30", true, false, kUpdateNotNewerMessage, {}},
      {"no program", {{"/dl/ver.txt", {200, "1.30\r\n"}}}, "1.4", true, false, kUpdateProgramFetchFailedMessage, {}},
      {"program without end",
       {{"/dl/ver.txt", {200, "1.30"}}, {"/dl/Game.exe", {200, Pattern(65536), std::string::npos, true}}},
       "1.4",
       true,
       false,
       kUpdateProgramFetchFailedMessage,
       {}},
      {"program announced above 64 MiB",
       {{"/dl/ver.txt", {200, "1.30"}},
        {"/dl/Game.exe", {200, "", std::string::npos, false, (64u << 20) + 1}},
        {"/dl/Game.exe.sig", {200, signature}}},
       "1.4",
       true,
       false,
       kUpdateProgramFetchFailedMessage,
       {}},
      {"program broken in transit",
       {{"/dl/ver.txt", {200, "1.30"}}, {"/dl/Game.exe", {200, program, 1000}}},
       "1.4",
       true,
       false,
       kUpdateProgramFetchFailedMessage,
       {}},
      {"no key in the distribution",
       {{"/dl/ver.txt", {200, "1.30"}}, {"/dl/Game.exe", {200, program}}, {"/dl/Game.exe.sig", {200, signature}}},
       "1.4",
       false,
       false,
       kUpdateSignatureRejectedMessage,
       {}},
      {"no signature",
       {{"/dl/ver.txt", {200, "1.30"}}, {"/dl/Game.exe", {200, program}}},
       "1.4",
       true,
       false,
       kUpdateSignatureRejectedMessage,
       {}},
      {"a 65-byte signature",
       {{"/dl/ver.txt", {200, "1.30"}},
        {"/dl/Game.exe", {200, program}},
        {"/dl/Game.exe.sig", {200, signature + "\n"}}},
       "1.4",
       true,
       false,
       kUpdateSignatureRejectedMessage,
       {}},
      {"signature of another version",
       {{"/dl/ver.txt", {200, "1.31"}}, {"/dl/Game.exe", {200, program}}, {"/dl/Game.exe.sig", {200, signature}}},
       "1.4",
       true,
       false,
       kUpdateSignatureRejectedMessage,
       {}},
      {"signature of another program",
       {{"/dl/ver.txt", {200, "1.30"}},
        {"/dl/Game.exe", {200, Pattern(3000) + "OLD"}},
        {"/dl/Game.exe.sig", {200, signature}}},
       "1.4",
       true,
       false,
       kUpdateSignatureRejectedMessage,
       {}},
      {"script cannot be created",
       {{"/dl/ver.txt", {200, "1.30"}}, {"/dl/Game.exe", {200, program}}, {"/dl/Game.exe.sig", {200, signature}}},
       "1.4",
       true,
       true,
       kUpdateScriptNotCreatedMessage,
       // Only the mark that keeps the next starts from trying this version again: the checked
       // download goes, as no later check would take it up.
       {{L"Game%OS%.held-update", server.Url("/dl/Game.exe") + "\n1.30\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.Clear();
    for (const auto& [path, response] : c.served) server.Set(path, response);
    UpdateScene scene;
    if (c.scriptBlocked) fs::create_directory(scene.current / L"Launcher_update.bat");

    EXPECT_EQ(scene.Run("127.0.0.1", server.port(), c.version, c.withKey ? key.updateKey() : ""), 0u);
    EXPECT_EQ(scene.Result(), std::to_string(c.message));
    const std::set<std::wstring> names = Names(scene.appData);
    ASSERT_EQ(names.size(), c.left.size());
    auto name = names.begin();
    for (const auto& [ending, content] : c.left) {
      EXPECT_TRUE(name->ends_with(ending)) << ToNarrow(*name, CodePage::kUtf8);
      EXPECT_EQ(Text(ReadFileBytes(scene.appData / *name)), content);
      ++name;
    }
    // The program is untouched and no script was left behind.
    EXPECT_EQ(ReadFileBytes(scene.program), ReadFileBytes(BesideTests(CG_UPDATE_HOST_FROM_TESTS)));
    EXPECT_EQ(Names(scene.programFolder), std::set<std::wstring>{scene.program.filename().wstring()});
    EXPECT_FALSE(fs::is_regular_file(scene.current / L"Launcher_update.bat"));
  }
  for (const auto& [path, agent] : server.Requests()) EXPECT_EQ(agent, "Game%OS%") << path;
}

TEST(UpdateWorker, SignedNewerProgramReplacesTheRunningOneAndStarts) {
  LoopbackHttpServer server;
  TestSigningKey key;
  const Bytes marker = ReadFileBytes(BesideTests(CG_SWAP_MARKER_FROM_TESTS));
  const std::string program = Text(marker) + "NEW";
  server.Set("/dl/ver.txt", {200, "1.30\r\nrelease notes\r\n"});
  server.Set("/dl/Game.exe", {200, program});
  server.Set("/dl/Game.exe.sig", {200, key.Sign("1.30", ToBytes(program))});
  UpdateScene scene;
  const Bytes oldProgram = ReadFileBytes(scene.program);
  // Traps for a swap that trusts names: a program under the running program's name in the
  // application-data folder, and a "ping" in the current directory, which the interpreter
  // would find there before the system's.
  fs::copy_file(scene.root.Write(L"planted.exe", Concat(marker, ToBytes("BAD"))),
                scene.appData / scene.program.filename());
  const fs::path pinged = scene.current / L"pinged.txt";
  const Bytes pingBat = ToBytes("@echo ran> pinged.txt\r\n");
  fs::copy_file(scene.root.Write(L"ping.bat", pingBat), scene.current / L"ping.bat");

  // The worker ends the process itself, at once, without a result message.
  EXPECT_EQ(scene.Run("127.0.0.1", server.port(), "1.4", key.updateKey()), 0u);
  EXPECT_EQ(scene.Result(), "none");
  EXPECT_TRUE(fs::exists(scene.current / L"Launcher_update.bat"));

  // The script waits for the old program to end, swaps the files and starts the new one.
  const auto started = WaitForStartReport(scene.current, 60);
  ASSERT_TRUE(started.has_value());
  EXPECT_EQ(*started, "NEW\n" + Utf8(scene.program) + "\n" + std::to_string(NORMAL_PRIORITY_CLASS) + "\n");
  EXPECT_EQ(Text(ReadFileBytes(scene.program)), program);
  EXPECT_EQ(ReadFileBytes(scene.programFolder / L"Launcher_back_up.exe"), oldProgram);
  // Only the mark of the version being installed, which the new program's check drops.
  EXPECT_EQ(Names(scene.appData), std::set<std::wstring>{L"Game%OS%.held-update"});
  EXPECT_FALSE(fs::exists(pinged));
}

// Runs the replacement script for `program` and the download `download` as the worker
// does, from `current`, and waits for the started program's report.
std::optional<std::string> RunScript(const fs::path& program, const fs::path& download, const fs::path& current) {
  Win32UpdateFiles files;
  Win32UpdateSystem system(nullptr, 0);
  const std::string script = Utf8(current / L"Launcher_update.bat");
  const ReplacementScript replacement =
      MakeReplacementScript(Utf8(program), Utf8(download), Utf8(current), system.SystemFolder());
  if (!files.Write(script, replacement.text) || !system.StartScript(script, replacement.environment)) {
    return std::nullopt;
  }
  return WaitForStartReport(current, 60);
}

TEST(ReplacementScript, AFailedSwapLeavesTheOldProgramUnderItsNameAndStartsIt) {
  struct Case {
    const char* what;
    bool lockDownload;  // the download cannot be renamed or moved
    bool lockProgram;   // the old program is still open: it can be neither renamed nor replaced
  };
  const Case cases[] = {
      {"the download is locked", true, false},
      {"the program is still in use", false, true},
  };
  const Bytes marker = ReadFileBytes(BesideTests(CG_SWAP_MARKER_FROM_TESTS));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir root;
    const fs::path folder = root.path() / L"100% 游戏 é";
    const fs::path appData = root.path() / L"%appdata% 数据";
    const fs::path current = root.path() / L"cwd";
    for (const fs::path& f : {folder, appData, current}) fs::create_directory(f);
    const fs::path program = folder / L"Launcher.exe";
    const fs::path download = appData / L"-123Launcher.exe";
    const Bytes oldProgram = Concat(marker, ToBytes("OLD"));
    fs::copy_file(root.Write(L"old.exe", oldProgram), program);
    fs::copy_file(root.Write(L"new.exe", Concat(marker, ToBytes("NEW"))), download);

    const fs::path locked = c.lockDownload ? download : program;
    const HANDLE lock = CreateFileW(locked.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    const auto report = RunScript(program, download, current);
    CloseHandle(lock);

    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->substr(0, 4), "OLD\n");
    EXPECT_EQ(ReadFileBytes(program), oldProgram);
    EXPECT_FALSE(fs::exists(folder / L"Launcher_back_up.exe"));
  }
}

}  // namespace
