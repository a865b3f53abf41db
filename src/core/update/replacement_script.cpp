#include "core/update/replacement_script.h"

#include "core/app/update_leftover_names.h"

namespace {

std::string InFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path + std::string(name);
}

}  // namespace

ReplacementScript MakeReplacementScript(std::string_view programPath, std::string_view downloadPath,
                                        std::string_view currentDirectory, std::string_view systemFolder) {
  const std::size_t slash = programPath.find_last_of('\\');
  const std::string name(slash == std::string_view::npos ? programPath : programPath.substr(slash + 1));
  const std::string folder(slash == std::string_view::npos ? std::string_view() : programPath.substr(0, slash + 1));

  // A folder ending in "\" (a drive's root) would end in \" inside its quotes, which a
  // program reading its command line takes for a quote in the text: "D:\." is the same folder.
  std::string folderOfStart(currentDirectory);
  if (!folderOfStart.empty() && folderOfStart.back() == '\\') folderOfStart += '.';

  ReplacementScript script;
  // Delayed expansion ("!NAME!") inserts a value after the line has been parsed and never
  // reads it again: a "%" in a path stays a "%" (some interpreters read the value of a
  // "%NAME%" once more for further "%" signs).
  script.text =
      "@setlocal EnableDelayedExpansion\r\n"
      "@\"!CG_UPDATE_PING!\" 127.0.0.1 -n 2 -w 1000 > nul \r\n"
      "rename \"!CG_UPDATE_PROGRAM!\" \"" +
      std::string(kUpdateBackupName) +
      "\"\r\n"
      "move  \"!CG_UPDATE_DOWNLOAD!\" \"!CG_UPDATE_PROGRAM!\"\r\n"
      "if not exist \"!CG_UPDATE_PROGRAM!\" rename \"!CG_UPDATE_BACKUP!\" \"!CG_UPDATE_NAME!\"\r\n"
      "start \"\" /d \"!CG_UPDATE_FOLDER!\" /normal \"!CG_UPDATE_PROGRAM!\"\r\n";
  script.environment = {
      {"CG_UPDATE_PING", InFolder(systemFolder, "ping.exe")},
      {"CG_UPDATE_PROGRAM", std::string(programPath)},
      {"CG_UPDATE_NAME", name},
      {"CG_UPDATE_DOWNLOAD", std::string(downloadPath)},
      {"CG_UPDATE_BACKUP", folder + kUpdateBackupName},
      {"CG_UPDATE_FOLDER", folderOfStart},
  };
  return script;
}
