#include "core/update/update_worker.h"

#include <initializer_list>

#include "core/app/update_leftover_names.h"
#include "core/ui_ids.h"
#include "core/update/download_limits.h"
#include "core/update/replacement_script.h"
#include "core/update/server_url.h"
#include "core/update/update_loop_guard.h"
#include "core/update/version_rule.h"

namespace {

static_assert(kUpdateSignatureBytes == kUpdateSignatureSize);

std::string_view FileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Windows file names compare without regard to letter case. (On Linux, where they do not,
// this only errs towards keeping a file.)
bool SamePath(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// How far a check got: the result of the step in progress, and the files that step leaves
// until it ends. An exception ends the check with these.
struct Progress {
  UpdateOutcome failure = UpdateOutcome::kVersionFetchFailed;
  std::vector<std::string> files;

  void Enter(UpdateOutcome stepFailure, std::vector<std::string> stepFiles) {
    failure = stepFailure;
    files = std::move(stepFiles);
  }
};

// Fetches the signature beside the downloaded program and checks it, reading the program in
// pieces; false when the key, the signature or the program is missing or the signature does
// not verify. The signature file is gone afterwards either way.
bool SignatureHolds(const UpdateRequest& request, UpdateServices services, const std::vector<std::uint8_t>& key,
                    const std::string& versionLine, const std::string& programPath, const std::string& signaturePath) {
  const std::string signatureUrl = BuildServerUrl(request.server, request.port, request.exeUrl + kSignatureSuffix);
  const bool fetched = services.fetcher.Fetch(signatureUrl, signaturePath, kUpdateSignatureBytes);
  const auto signature = fetched ? services.files.ReadHead(signaturePath, kUpdateSignatureBytes + 1) : std::nullopt;
  services.files.Remove(signaturePath);
  if (!signature || signature->size() != kUpdateSignatureBytes) return false;
  const std::unique_ptr<ByteReader> program = services.files.Open(programPath);
  if (!program) return false;
  SignedUpdateReader message(versionLine, *program);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(signature->data());
  return services.signatures.Verify(key, message, std::span(bytes, signature->size()));
}

}  // namespace

unsigned UpdateResultMessage(UpdateOutcome outcome) {
  switch (outcome) {
    case UpdateOutcome::kVersionFetchFailed: return kUpdateVersionFetchFailedMessage;
    case UpdateOutcome::kVersionUnreadable: return kUpdateVersionUnreadableMessage;
    case UpdateOutcome::kNotNewer: return kUpdateNotNewerMessage;
    case UpdateOutcome::kProgramFetchFailed: return kUpdateProgramFetchFailedMessage;
    case UpdateOutcome::kSignatureRejected: return kUpdateSignatureRejectedMessage;
    case UpdateOutcome::kScriptNotCreated: return kUpdateScriptNotCreatedMessage;
    case UpdateOutcome::kSwapStarted: break;
  }
  return kUpdateNotNewerMessage;
}

namespace {

UpdateOutcome CheckForUpdate(const UpdateRequest& request, UpdateServices services, Progress& progress) {
  const auto finish = [&](UpdateOutcome outcome) {
    services.system.PostResult(UpdateResultMessage(outcome));
    return outcome;
  };
  // Every run names its files after the tick count, so runs never share a file.
  const std::string tick = std::to_string(static_cast<std::int32_t>(services.system.TickCount()));

  const std::string versionPath = JoinUpdatePath(request.appDataDir, tick + UrlFileName(request.versionUrl));
  progress.Enter(UpdateOutcome::kVersionFetchFailed, {versionPath});
  if (!services.fetcher.Fetch(BuildServerUrl(request.server, request.port, request.versionUrl), versionPath,
                              kMaxVersionFileBytes)) {
    return finish(UpdateOutcome::kVersionFetchFailed);
  }
  progress.Enter(UpdateOutcome::kVersionUnreadable, {versionPath});
  const auto head = services.files.ReadHead(versionPath, kVersionLineLimit);
  services.files.Remove(versionPath);
  if (!head) return finish(UpdateOutcome::kVersionUnreadable);
  const std::string versionLine = VersionLine(*head);
  const std::string programUrl = BuildServerUrl(request.server, request.port, request.exeUrl);
  const std::string runningProgram = services.system.ProgramPath();
  const UpdateLoopGuard guard(services.files, request.appDataDir, runningProgram);
  if (!IsNewerVersion(ParseVersion(request.version), ParseVersion(versionLine))) {
    guard.Forget();
    return finish(UpdateOutcome::kNotNewer);
  }
  // The swap of this very version failed before: wait for the server to offer another one.
  if (guard.HoldsBack(programUrl, versionLine)) return finish(UpdateOutcome::kNotNewer);

  // Without a key nothing can be installed: no use fetching the program.
  const auto key = ParseUpdateKey(request.updateKey);
  if (!key) return finish(UpdateOutcome::kSignatureRejected);
  const std::string programPath = JoinUpdatePath(request.appDataDir, tick + UrlFileName(request.exeUrl));
  const std::string signaturePath = programPath + kSignatureSuffix;
  progress.Enter(UpdateOutcome::kProgramFetchFailed, {programPath});
  // A file under the program's own name in the download folder (left by the swap of an
  // older client) goes first; the swap moves only the checked download by its own name.
  const std::string namesake = JoinUpdatePath(request.appDataDir, FileNameOf(runningProgram));
  if (!runningProgram.empty() && !SamePath(namesake, runningProgram)) services.files.Remove(namesake);
  if (!services.fetcher.Fetch(programUrl, programPath, kMaxProgramBytes)) {
    return finish(UpdateOutcome::kProgramFetchFailed);
  }
  progress.Enter(UpdateOutcome::kSignatureRejected, {programPath, signaturePath});
  if (!SignatureHolds(request, services, *key, versionLine, programPath, signaturePath)) {
    services.files.Remove(programPath);
    return finish(UpdateOutcome::kSignatureRejected);
  }

  // From here on a failure is a failed swap: the guard keeps the next checks from trying it again.
  guard.Remember(programUrl, versionLine);
  // A swap that does not start leaves nothing behind. The checked download would be of no
  // further use: every check fetches under a name of its own, and while the guard holds
  // this version back no check fetches it at all.
  progress.Enter(UpdateOutcome::kScriptNotCreated, {programPath});
  const auto swapNotStarted = [&](std::initializer_list<std::string> files) {
    for (const std::string& path : files) services.files.Remove(path);
    return finish(UpdateOutcome::kScriptNotCreated);
  };
  if (runningProgram.empty()) return swapNotStarted({programPath});
  // Platforms that swap the program themselves: the old program is back in place when that fails.
  if (const auto swapped = services.system.SwapProgram(runningProgram, programPath)) {
    services.files.Remove(programPath);
    if (!*swapped) return finish(UpdateOutcome::kScriptNotCreated);
    services.system.EndProcess();
    return UpdateOutcome::kSwapStarted;
  }
  const std::string currentDirectory = services.system.CurrentDirectory();
  const std::string systemFolder = services.system.SystemFolder();
  if (currentDirectory.empty() || systemFolder.empty()) return swapNotStarted({programPath});
  const std::string scriptPath = JoinUpdatePath(currentDirectory, kUpdateScriptName);
  progress.Enter(UpdateOutcome::kScriptNotCreated, {scriptPath, programPath});
  const ReplacementScript script = MakeReplacementScript(runningProgram, programPath, currentDirectory, systemFolder);
  if (!services.files.Write(scriptPath, script.text)) return swapNotStarted({scriptPath, programPath});
  // A script that did not start swaps nothing: keep the program running rather than end it.
  if (!services.system.StartScript(scriptPath, script.environment)) return swapNotStarted({scriptPath, programPath});
  services.system.EndProcess();
  return UpdateOutcome::kSwapStarted;
}

}  // namespace

UpdateOutcome RunUpdateCheck(const UpdateRequest& request, UpdateServices services) {
  Progress progress;
  try {
    return CheckForUpdate(request, services, progress);
  } catch (...) {
    for (const std::string& path : progress.files) {
      try {
        services.files.Remove(path);
      } catch (...) {
      }
    }
    services.system.PostResult(UpdateResultMessage(progress.failure));
    return progress.failure;
  }
}
