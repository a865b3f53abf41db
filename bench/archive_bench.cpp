// How much the client's start-up path (locate the archive, open it, extract cg.txt,
// parse it into the settings) costs over the floor: a bare minizip open and extract of
// the same cg.txt from the same bytes in memory. Prints the ratio of the two.
#include <benchmark/benchmark.h>
#include <minizip/unzip.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/packed/launcher_config.h"
#include "tools/cgpack/distribution_builder.h"

namespace {

// Filled once in main before any benchmark runs: the running executable's bytes with the packed
// sample archive after them. Both benchmarks read it and never change it.
std::vector<std::uint8_t> g_program;  // the packed sample
// Offset of the archive inside g_program, set to the size of the executable read from
// /proc/self/exe. The floor hands minizip only the bytes from here on.
std::size_t g_archiveStart = 0;

// The smallest memory reader minizip accepts, for the floor.
struct Range {
  const std::uint8_t* data;
  // position is the read cursor that Read, Tell and Seek share; size counts bytes from data.
  std::uint64_t size, position;
};
// minizip passes the returned value to every other callback as the stream. Since it is &range,
// each callback casts it back to Range.
voidpf ZCALLBACK Open(voidpf opaque, const void*, int) {
  return opaque;
}
uLong ZCALLBACK Read(voidpf, voidpf s, void* buffer, uLong size) {
  auto* r = static_cast<Range*>(s);
  // Copies at most the bytes left, so at the end it returns 0. Example: asked for 4096 with 100
  // left, it copies and returns 100.
  const uLong n = static_cast<uLong>(std::min<std::uint64_t>(size, r->size - r->position));
  std::memcpy(buffer, r->data + r->position, n);
  r->position += n;
  return n;
}
ZPOS64_T ZCALLBACK Tell(voidpf, voidpf s) {
  return static_cast<Range*>(s)->position;
}
long ZCALLBACK Seek(voidpf, voidpf s, ZPOS64_T offset, int origin) {
  auto* r = static_cast<Range*>(s);
  // END counts from size, CUR from position, and anything else from 0. For example, SEEK_END with
  // offset -22 moves 22 bytes before the end.
  r->position = (origin == ZLIB_FILEFUNC_SEEK_END   ? r->size
                 : origin == ZLIB_FILEFUNC_SEEK_CUR ? r->position
                                                    : 0) +
                offset;
  return 0;
}
int ZCALLBACK Close(voidpf, voidpf) {
  return 0;
}

void BM_MinizipFloor(benchmark::State& state) {
  for (auto _ : state) {
    // Rebuilt on each iteration so every open starts reading at position 0.
    Range range{g_program.data() + g_archiveStart, g_program.size() - g_archiveStart, 0};
    // The slots are open, read, write, tell, seek, close, error and opaque. Write is null because
    // the floor only reads, and Close also serves as the error callback.
    zlib_filefunc64_def io{Open, Read, nullptr, Tell, Seek, Close, Close, &range};
    unzFile zip = unzOpen2_64("memory", &io);
    // Case sensitivity 1 means the name must match exactly.
    unzLocateFile(zip, "config/cg.txt", 1);
    unz_file_info64 info{};
    unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    // Sized from the central directory's uncompressed size, so one read extracts the whole entry.
    std::vector<std::uint8_t> content(info.uncompressed_size);
    unzOpenCurrentFile(zip);
    unzReadCurrentFile(zip, content.data(), static_cast<unsigned>(content.size()));
    unzCloseCurrentFile(zip);
    unzClose(zip);
    benchmark::DoNotOptimize(content.data());
  }
}

void BM_ClientStartupPath(benchmark::State& state) {
  for (auto _ : state) {
    LauncherConfig config;
    const bool loaded = LoadPackedConfiguration(config, g_program);
    benchmark::DoNotOptimize(loaded);
  }
}

BENCHMARK(BM_MinizipFloor);
BENCHMARK(BM_ClientStartupPath);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // Keyed by benchmark name; a later run with the same name overwrites the earlier time.
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatio() const {
    // at() throws std::out_of_range if a filter left either benchmark unrun.
    const double floor = times_.at("BM_MinizipFloor"), ours = times_.at("BM_ClientStartupPath");
    // For example, a floor of 20 µs and a client path of 50 µs print 2.50x.
    std::printf("\nclient start-up path / bare minizip open + extract: %.2fx\n", ours / floor);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path sample = std::filesystem::path(CG_SOURCE_DIR) / "sample" / "config";
  std::string error;
  const auto files = ReadConfigFolder(sample, error);
  std::ifstream self("/proc/self/exe", std::ios::binary);
  const std::vector<std::uint8_t> program((std::istreambuf_iterator<char>(self)), std::istreambuf_iterator<char>());
  const BuildOutcome built = BuildDistribution(program, files, true);
  if (!error.empty() || !built.ok) {
    std::fprintf(stderr, "cannot pack the sample: %s%s\n", error.c_str(), built.error.c_str());
    return 1;
  }
  g_program = built.bytes;
  // Bytes from the input program's length on are treated as the appended archive.
  g_archiveStart = program.size();
  std::printf("packed sample: %zu files, archive %zu bytes\n", files.size(), g_program.size() - g_archiveStart);

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  // The custom reporter collects the times that PrintRatio needs, so PrintRatio must come after
  // this call.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  return 0;
}
