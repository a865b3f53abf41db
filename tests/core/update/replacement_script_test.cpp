/*
 * Checks the batch script that swaps a downloaded program in for the running one. It waits with
 * ping, renames the program to a backup, moves the download into its place, restores the backup if
 * no program is left after the move, and starts the program from the given folder. Paths reach the
 * script only through CG_UPDATE_ environment variables read with delayed expansion, so the script
 * text itself is the same ASCII for any paths.
 */
#include "core/update/replacement_script.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Environment = std::vector<std::pair<std::string, std::string>>;

TEST(ReplacementScript, MovesTheCheckedDownloadByItsOwnNameAndRestoresTheProgramWhenThatFails) {
  // The arguments are the program path, the downloaded file, the folder to start in and the system
  // folder.
  const ReplacementScript script = MakeReplacementScript(
      "C:\\Games\\Launcher.exe", "C:\\Users\\me\\AppData\\Roaming\\123Game.exe", "D:\\Work", "C:\\Windows\\system32");
  EXPECT_EQ(script.text,
            "@setlocal EnableDelayedExpansion\r\n"
            R"(@"!CG_UPDATE_PING!" 127.0.0.1 -n 2 -w 1000 > nul )"
            "\r\n"
            R"(rename "!CG_UPDATE_PROGRAM!" "Launcher_back_up.exe")"
            "\r\n"
            R"(move  "!CG_UPDATE_DOWNLOAD!" "!CG_UPDATE_PROGRAM!")"
            "\r\n"
            R"(if not exist "!CG_UPDATE_PROGRAM!" rename "!CG_UPDATE_BACKUP!" "!CG_UPDATE_NAME!")"
            "\r\n"
            R"(start "" /d "!CG_UPDATE_FOLDER!" /normal "!CG_UPDATE_PROGRAM!")"
            "\r\n");
  // ping.exe is joined to the system folder with one backslash. The backup sits beside the program
  // under the fixed name Launcher_back_up.exe, and CG_UPDATE_NAME is the program's bare file name,
  // which the restoring rename needs.
  EXPECT_EQ(script.environment, (Environment{
                                    {"CG_UPDATE_PING", "C:\\Windows\\system32\\ping.exe"},
                                    {"CG_UPDATE_PROGRAM", "C:\\Games\\Launcher.exe"},
                                    {"CG_UPDATE_NAME", "Launcher.exe"},
                                    {"CG_UPDATE_DOWNLOAD", "C:\\Users\\me\\AppData\\Roaming\\123Game.exe"},
                                    {"CG_UPDATE_BACKUP", "C:\\Games\\Launcher_back_up.exe"},
                                    {"CG_UPDATE_FOLDER", "D:\\Work"},
                                }));
}

TEST(ReplacementScript, PathsWithPercentAndNonAsciiCharactersStayOutOfTheText) {
  // "D:\100% 游戏\Café%PATH%.exe", with the download in a folder named "%a%".
  const std::string folder = "D:\\100% \xE6\xB8\xB8\xE6\x88\x8F\\";
  const std::string name = "Caf\xC3\xA9%PATH%.exe";
  // The system folder already ends in a backslash, so no second one is added. The start folder
  // also ends in one and gets a dot appended, which names the same folder without a backslash
  // before the closing quote.
  const ReplacementScript script = MakeReplacementScript(folder + name, "E:\\%a%\\-7" + name, folder, "C:\\%W%\\");
  // Paths with percent signs or non-ASCII bytes give exactly the same text as plain ones, because
  // !VAR! is expanded after cmd has parsed the line and a %...% inside a value is not taken as a
  // reference.
  EXPECT_EQ(script.text, MakeReplacementScript("C:\\x.exe", "D:\\y", "D:\\", "C:\\s").text);
  for (char c : script.text) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
  EXPECT_EQ(script.environment, (Environment{
                                    {"CG_UPDATE_PING", "C:\\%W%\\ping.exe"},
                                    {"CG_UPDATE_PROGRAM", folder + name},
                                    {"CG_UPDATE_NAME", name},
                                    {"CG_UPDATE_DOWNLOAD", "E:\\%a%\\-7" + name},
                                    {"CG_UPDATE_BACKUP", folder + "Launcher_back_up.exe"},
                                    {"CG_UPDATE_FOLDER", folder + "."},
                                }));
}

}  // namespace
