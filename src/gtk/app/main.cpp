// The Linux client. For now it loads the distribution packed into its own file, as the
// Windows client does at start, and prints what it found; the windows come later.
#include <cstdio>
#include <string>

#include "packed/launcher_config.h"
#include "packed/mapped_file.h"
#include "packed/startup_messages.h"

namespace {

void ShowStartupFailure(const char* message) {
  std::fprintf(stderr, "%s: %s\n", kStartupFailureCaption, message);
}

void PrintSummary(const LauncherConfig& config) {
  const LauncherSettings& s = config.GetSettings();
  std::printf("title: %s\nversion: %s\nupdate server: %s:%d\n", s.title, s.version, s.server, s.port);
  std::printf("first address: %s\n", s.firstUrl[0] != '\0' ? s.firstUrl : "(none: the launcher opens)");
  std::printf("links: %zu, menu entries: %zu, sprites: %zu, title-bar buttons: %zu\n", config.GetLinks().size(),
              config.GetMenus().size(), config.GetGamePics().size(), config.GetGameButtons().size());
  for (const LinkInfo& link : config.GetLinks()) std::printf("  link type %d: %s\n", link.type, link.url);
}

}  // namespace

int main() {
  MappedFile self;
  if (self.Map("/proc/self/exe") != MappedFile::Status::kMapped) return 1;

  LauncherConfig config;
  config.SetFailureReporter(ShowStartupFailure);
  if (!LoadPackedConfiguration(config, self.bytes())) return 1;
  if (!config.ExtractItem("config/main1.png")) {
    ShowStartupFailure(kMsgReadImage);
    return 1;
  }
  PrintSummary(config);
  std::printf("The client's windows are not built yet; the distribution loaded completely.\n");
  return 0;
}
