// Feeds arbitrary bytes to everything that reads a distribution: the archive locator,
// the ZIP reader and the INI parser, first as a whole program file, then as cg.txt.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/packed/launcher_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  {
    LauncherConfig config;
    if (LoadPackedConfiguration(config, bytes)) {
      for (const char* name : {"config/main1.png", "config/style.png", "config/1_n.png"}) config.ExtractItem(name);
    }
    for (const std::string& name : config.GetArchive().ItemNames()) config.ExtractItem(name);
  }
  {
    LauncherConfig config;
    if (config.LoadIniData(bytes)) config.ParseConfig();
  }
  return 0;
}
