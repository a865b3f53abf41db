#include "update/update_worker.h"

#include "app/update_leftover_names.h"
#include "ui_ids.h"
#include "update/download_limits.h"
#include "update/replacement_script.h"
#include "update/server_url.h"
#include "update/update_loop_guard.h"
#include "update/version_rule.h"

namespace {

std::string JoinPath(std::string_view folder, std::string_view name) {
  return JoinUpdatePath(folder, name);
}

// Fetches the signature beside the downloaded program and checks it; false when the key,
// the signature or the program is missing or the signature does not verify. The signature
// file is gone afterwards either way.
bool SignatureHolds(const UpdateRequest& request, UpdateServices services, const std::vector<std::uint8_t>& key,
                    const std::string& versionLine, const std::string& programPath) {
  const std::string signaturePath = programPath + kSignatureSuffix;
  const std::string signatureUrl = BuildServerUrl(request.server, request.port, request.exeUrl + kSignatureSuffix);
  const bool fetched = services.fetcher.FetchBounded(signatureUrl, signaturePath, kUpdateSignatureBytes);
  const auto signature = fetched ? services.files.ReadAll(signaturePath) : std::nullopt;
  services.files.Remove(signaturePath);
  if (!signature || signature->size() != kUpdateSignatureSize) return false;
  if (const auto verdict = services.signatures.VerifyFile(key, versionLine, programPath, *signature)) return *verdict;
  const auto program = services.files.ReadAll(programPath);
  if (!program) return false;
  return services.signatures.Verify(key, SignedUpdateMessage(versionLine, *program), *signature);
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

UpdateOutcome RunUpdateCheck(const UpdateRequest& request, UpdateServices services) {
  const auto finish = [&](UpdateOutcome outcome) {
    services.system.PostResult(UpdateResultMessage(outcome));
    return outcome;
  };
  // Every run names its files after the tick count, so runs never share a file.
  const std::string tick = std::to_string(static_cast<std::int32_t>(services.system.TickCount()));

  const std::string versionPath = JoinPath(request.appDataDir, tick + UrlFileName(request.versionUrl));
  if (!services.fetcher.FetchBounded(BuildServerUrl(request.server, request.port, request.versionUrl), versionPath,
                                     kMaxVersionFileBytes)) {
    return finish(UpdateOutcome::kVersionFetchFailed);
  }
  const auto head = services.files.ReadHead(versionPath, kVersionLineLimit);
  services.files.Remove(versionPath);
  if (!head) return finish(UpdateOutcome::kVersionUnreadable);
  const std::string versionLine = VersionLine(*head);
  const std::string programUrl = BuildServerUrl(request.server, request.port, request.exeUrl);
  const UpdateLoopGuard guard(services.files, request.appDataDir, services.system.ProgramPath());
  if (!IsNewerVersion(ParseVersion(request.version), ParseVersion(versionLine))) {
    guard.Forget();
    return finish(UpdateOutcome::kNotNewer);
  }
  // The swap of this very version failed before: wait for the server to offer another one.
  if (guard.HoldsBack(programUrl, versionLine)) return finish(UpdateOutcome::kNotNewer);

  // Without a key nothing can be installed: no use fetching the program.
  const auto key = ParseUpdateKey(request.updateKey);
  if (!key) return finish(UpdateOutcome::kSignatureRejected);
  const std::string programPath = JoinPath(request.appDataDir, tick + UrlFileName(request.exeUrl));
  if (!services.fetcher.FetchBounded(programUrl, programPath, kMaxProgramBytes)) {
    return finish(UpdateOutcome::kProgramFetchFailed);
  }
  if (!SignatureHolds(request, services, *key, versionLine, programPath)) {
    services.files.Remove(programPath);
    return finish(UpdateOutcome::kSignatureRejected);
  }

  // From here on a failure is a failed swap: the guard keeps the next checks from trying it again.
  guard.Remember(programUrl, versionLine);
  const std::string runningProgram = services.system.ProgramPath();
  if (runningProgram.empty()) return finish(UpdateOutcome::kScriptNotCreated);
  if (const auto swapped = services.system.SwapProgram(runningProgram, programPath)) {
    services.files.Remove(programPath);
    if (!*swapped) return finish(UpdateOutcome::kScriptNotCreated);
    services.system.EndProcess();
    return UpdateOutcome::kSwapStarted;
  }
  // The downloaded program stays when the script cannot be made: the next check replaces it.
  const std::string currentDirectory = services.system.CurrentDirectory();
  if (currentDirectory.empty()) return finish(UpdateOutcome::kScriptNotCreated);
  const std::string scriptPath = JoinPath(currentDirectory, kUpdateScriptName);
  const ReplacementScript script = MakeReplacementScript(runningProgram, programPath, request.appDataDir);
  if (!services.files.Write(scriptPath, script.text)) return finish(UpdateOutcome::kScriptNotCreated);
  // A script that did not start swaps nothing: keep the program running rather than end it.
  if (!services.system.StartScript(scriptPath, script.environment)) {
    services.files.Remove(scriptPath);
    return finish(UpdateOutcome::kScriptNotCreated);
  }
  services.system.EndProcess();
  return UpdateOutcome::kSwapStarted;
}
