// cgpack: the operator's tool that packs a configuration folder into the client
// program, shows what a packed program holds, and checks a distribution.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/cgpack/distribution_builder.h"
#include "tools/cgpack/distribution_check.h"
#include "tools/cgpack/file_io.h"
#include "tools/cgpack/json_text.h"
#include "tools/cgpack/show_report.h"
#ifndef _WIN32
#include "tools/cgpack/update_keys.h"
#endif
#include "core/packed/launcher_config.h"
#include "core/packed/startup_messages.h"

namespace {

namespace fs = std::filesystem;

constexpr const char kUsage[] =
    "usage:\n"
    "  cgpack build --program FILE --config DIR --out FILE [--replace]\n"
    "      append a ZIP of DIR's files (as config/<path>) to the program\n"
    "  cgpack show FILE\n"
    "      print what the packed program FILE holds, as JSON, read as the client reads it\n"
    "  cgpack check FILE|DIR\n"
    "      check a packed program or a configuration folder; exits 1 on errors\n"
    "  cgpack keygen --out DIR\n"
    "      make the key pair that signs updates: DIR/update_private.pem (keep it secret)\n"
    "      and DIR/update_public.txt (the updateKey value for cg.txt)\n"
    "  cgpack sign --key PRIVATE --version-line TEXT --file PROGRAM [--out SIG]\n"
    "      sign PROGRAM as the update whose version file begins with the line TEXT;\n"
    "      writes PROGRAM.sig (or SIG), to be served beside PROGRAM\n";

// Returns 1 so callers can write `return Fail(...)`; the message is escaped because it may carry
// paths or names taken from an archive.
int Fail(const std::string& message) {
  std::cerr << "cgpack: " << PrintableText(message) << "\n";
  return 1;
}

// Exits with 2 on a usage error, 1 on any failure, and 0 once the output is written.
int Build(const std::vector<std::string>& args) {
  std::string program, config, out;
  bool replace = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option given as the last argument has no value and falls through to the usage message.
    const bool hasValue = i + 1 < args.size();
    if (arg == "--replace") {
      replace = true;
    } else if (arg == "--program" && hasValue) {
      program = args[++i];
    } else if (arg == "--config" && hasValue) {
      config = args[++i];
    } else if (arg == "--out" && hasValue) {
      out = args[++i];
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (program.empty() || config.empty() || out.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  const auto programBytes = ReadWholeFile(program);
  if (!programBytes) return Fail(program + ": cannot be read");
  std::string error;
  const auto files = ReadConfigFolder(config, error);
  // The error is checked first because ReadConfigFolder also returns an empty list when it fails.
  if (!error.empty()) return Fail(error);
  if (files.empty()) return Fail(config + ": the folder holds no files");
  const BuildOutcome outcome = BuildDistribution(*programBytes, files, replace);
  if (!outcome.ok) return Fail(program + ": " + outcome.error);
  if (!WriteWholeFile(out, outcome.bytes)) return Fail(out + ": cannot be written");
  std::error_code ignored;
  // Gives the output the program's permissions, such as an executable bit; failures of the status
  // call or of the permission change are ignored.
  fs::permissions(out, fs::status(program, ignored).permissions(), ignored);
  std::cout << "cgpack: wrote " << out << " (" << files.size() << " items, " << outcome.bytes.size() << " bytes)\n";
  return 0;
}

int Show(const std::string& path) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return Fail(path + ": cannot be read");
  LauncherConfig config;
  std::string failure;
  // The reporter keeps only the last message the loader reports, which is the one printed on
  // failure.
  config.SetFailureReporter([&](const char* message) { failure = message; });
  bool loaded = LoadPackedConfiguration(config, *bytes);
  // The client's last start-up step decodes the launcher picture; it must at least be there.
  if (loaded && !config.ExtractItem("config/main1.png")) {
    failure = kMsgReadImage;
    loaded = false;
  }
  if (!loaded) {
    if (!failure.empty()) std::cerr << failure << "\n";
    return 1;
  }
  std::cout << ShowReport(config);
  return 0;
}

// Reads a distribution for checking: a packed program, or a configuration folder.
bool ReadContents(const std::string& path, DistributionContents& contents, std::string& iniName,
                  std::vector<Finding>& programFindings) {
  // For a folder, ReadConfigFolder names the files config/<path>, so the same item names apply as
  // in an archive.
  if (fs::is_directory(path)) {
    std::string error;
    for (PackedFile& file : ReadConfigFolder(path, error)) {
      contents.items.insert(file.name);
      if (file.name == "config/cg.txt") contents.iniText = std::move(file.content);
      if (file.name == "config/style.png") contents.stylePng = std::move(file.content);
    }
    // Checked after the loop because a failed read yields an empty list and the loop then does
    // nothing.
    if (!error.empty()) {
      Fail(error);
      return false;
    }
    // `iniName` prefixes the location of every finding, for example DIR/cg.txt:12 or
    // FILE:config/cg.txt:12.
    iniName = (fs::path(path) / "cg.txt").string();
    return true;
  }
  const auto bytes = ReadWholeFile(path);
  if (!bytes) {
    Fail(path + ": cannot be read");
    return false;
  }
  std::string error;
  if (!ReadPackedProgram(*bytes, contents, error)) {
    Fail(path + ": " + error);
    return false;
  }
  // Only a packed program has a certificate table to check; a folder leaves `programFindings`
  // empty.
  programFindings = CheckProgramFile(*bytes);
  iniName = path + ":config/cg.txt";
  return true;
}

int Check(const std::string& path) {
  DistributionContents contents;
  std::string iniName;
  std::vector<Finding> programFindings;
  // ReadContents has already printed its reason when it fails.
  if (!ReadContents(path, contents, iniName, programFindings)) return 1;
  int errors = 0, warnings = 0;
  // Names and values come from the archive: printed escaped, never as terminal controls.
  const auto print = [&](const std::string& where, const Finding& finding) {
    const bool error = finding.severity == Finding::Severity::kError;
    (error ? errors : warnings)++;
    std::cout << PrintableText(where + ": " + (error ? "error" : "warning") + ": " + finding.message) << "\n";
  };
  for (const Finding& finding : programFindings) print(path, finding);
  for (const Finding& finding : CheckDistribution(contents))
    print(iniName + ":" + std::to_string(finding.line), finding);
  std::cout << PrintableText(path) << ": " << errors << " errors, " << warnings << " warnings\n";
  // Warnings alone still exit with 0; any error exits with 1.
  return errors > 0 ? 1 : 0;
}

#ifndef _WIN32
// Reads "--name value" pairs; false on anything else.
bool ReadOptions(const std::vector<std::string>& args, std::vector<std::pair<std::string, std::string*>> options) {
  // Steps over pairs: an unknown name, or a name given as the last argument, returns false; a name
  // given twice keeps its last value.
  for (std::size_t i = 0; i < args.size(); i += 2) {
    bool known = false;
    for (auto& [name, value] : options) {
      if (args[i] == name && i + 1 < args.size()) {
        *value = args[i + 1];
        known = true;
      }
    }
    if (!known) return false;
  }
  return true;
}

int Keygen(const std::vector<std::string>& args) {
  std::string out;
  if (!ReadOptions(args, {{"--out", &out}}) || out.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  std::error_code failure;
  // A failure here is ignored, as MakeUpdateKeys reports any path it cannot write through `error`.
  fs::create_directories(out, failure);
  std::string error;
  const auto keys = MakeUpdateKeys(out, error);
  if (!keys) return Fail(error);
  std::cout << "cgpack: wrote " << keys->privateKey.string() << " (secret: keep it off the update server)\n"
            << "cgpack: wrote " << keys->publicKey.string() << "\n"
            << "Put this line in the [global] section of cg.txt:\n"
            << "updateKey=" << keys->updateKey << "\n";
  return 0;
}

int Sign(const std::vector<std::string>& args) {
  std::string key, versionLine, file, out;
  if (!ReadOptions(args, {{"--key", &key}, {"--version-line", &versionLine}, {"--file", &file}, {"--out", &out}}) ||
      key.empty() || file.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  // The version line is validated before the program is read, so a bad line fails without touching
  // the file.
  if (const std::string problem = VersionLineProblem(versionLine); !problem.empty()) return Fail(problem);
  const auto program = ReadWholeFile(file);
  if (!program) return Fail(file + ": cannot be read");
  std::string error;
  const auto signature = SignUpdate(key, versionLine, *program, error);
  if (!signature) return Fail(error);
  // Without --out the signature goes beside the program as PROGRAM.sig.
  if (out.empty()) out = file + ".sig";
  if (!WriteWholeFile(out, signature->signature)) return Fail(out + ": cannot be written");
  std::cout << "cgpack: wrote " << out << " for version line \"" << versionLine << "\"\n"
            << "Serve it at the program's address + \".sig\"; the version file's first line must be exactly\n"
            << "that text, and the distribution must carry updateKey=" << signature->updateKey << "\n";
  return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  // Skips argv[0] when there is one, so `args` holds only the command and its arguments.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (args.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string& command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "build") return Build(rest);
  // show and check take exactly one path; any other count falls through to the usage message with
  // exit 2.
  if (command == "show" && rest.size() == 1) return Show(rest[0]);
  if (command == "check" && rest.size() == 1) return Check(rest[0]);
#ifndef _WIN32
  if (command == "keygen") return Keygen(rest);
  if (command == "sign") return Sign(rest);
#else
  // On Windows these commands exist but only fail with exit 1, instead of printing the usage
  // message.
  if (command == "keygen" || command == "sign") return Fail(command + " is part of the Linux build of cgpack");
#endif
  std::cerr << kUsage;
  return 2;
}
