/*
 * Builds packed distributions: ReadConfigFolder collects a configuration folder's files under a
 * "config/" prefix in sorted order, and BuildDistribution zips them and appends the archive to an
 * executable at the end of its image. The checks all run before any output is assembled: the
 * executable's kind, a certificate table, bytes already appended, and the size bound. Each failure
 * returns with only error filled.
 */
#include "tools/cgpack/distribution_builder.h"

#include <algorithm>
#include <fstream>
#include <limits>

#include "core/packed/appended_archive.h"
#include "tools/cgpack/file_io.h"
#include "tools/cgpack/zip_writer.h"

std::vector<PackedFile> ReadConfigFolder(const std::filesystem::path& folder, std::string& error) {
  namespace fs = std::filesystem;
  std::vector<PackedFile> files;
  std::error_code failure;
  if (!fs::is_directory(folder, failure)) {
    error = folder.string() + ": not a folder";
    return {};
  }
  // Errors from the iterator land in failure and end the loop, and they are reported after it;
  // folders and other non-regular entries are skipped.
  for (fs::recursive_directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
    if (!it->is_regular_file(failure)) continue;
    auto content = ReadWholeFile(it->path());
    if (!content) {
      error = it->path().string() + ": cannot be read";
      return {};
    }
    // Names use forward slashes relative to the folder, so folder/skins/a.png becomes
    // config/skins/a.png.
    const std::string relative = it->path().lexically_relative(folder).generic_string();
    files.push_back({"config/" + relative, std::move(*content)});
  }
  if (failure) {
    error = folder.string() + ": " + failure.message();
    return {};
  }
  // Sorting by name gives the archive the same order whatever order the file system lists entries
  // in.
  std::sort(files.begin(), files.end(), [](const PackedFile& a, const PackedFile& b) { return a.name < b.name; });
  return files;
}

BuildOutcome BuildDistribution(const std::vector<std::uint8_t>& program, const std::vector<PackedFile>& files,
                               bool replace) {
  BuildOutcome outcome;
  // imageEnd is the offset where the executable's own image ends, and anything after it counts as
  // appended data.
  const auto imageEnd = FindAppendedArchive(program.data(), program.size());
  if (!imageEnd) {
    outcome.error = "the program is not a Windows (PE) or Linux (ELF) executable";
    return outcome;
  }
  // Appending to a signed program leaves the archive outside what the signature covers
  // (the client would not read it), and dropping appended bytes would drop the signature.
  if (FindCertificateTable(program.data(), program.size())) {
    outcome.error =
        "the program is signed (it carries an Authenticode certificate table), and packing would break or drop "
        "the signature: pack the unsigned program, then sign the result";
    return outcome;
  }
  // With replace, the bytes past imageEnd are dropped, because only program[0, imageEnd) is copied
  // below.
  if (*imageEnd < program.size() && !replace) {
    outcome.error = "the program already carries " + std::to_string(program.size() - *imageEnd) +
                    " appended bytes (a packed configuration?); use --replace to drop them";
    return outcome;
  }

  ZipWriter zip;
  for (const PackedFile& file : files) {
    if (!zip.Add(file.name, file.content)) {
      outcome.error = "cannot add " + file.name + " to the archive";
      return outcome;
    }
  }
  auto archive = zip.Finish();
  if (!archive) {
    outcome.error = "cannot write the archive";
    return outcome;
  }
  // The client takes the file size as a signed 32-bit value.
  if (*imageEnd + archive->size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    outcome.error = "the packed program would exceed 2 GiB";
    return outcome;
  }
  outcome.bytes.reserve(*imageEnd + archive->size());
  outcome.bytes.assign(program.begin(), program.begin() + static_cast<std::ptrdiff_t>(*imageEnd));
  outcome.bytes.insert(outcome.bytes.end(), archive->begin(), archive->end());
  // ok is set only here, after every check and the copy have passed.
  outcome.ok = true;
  return outcome;
}
