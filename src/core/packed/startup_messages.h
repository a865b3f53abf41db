#pragma once

// Texts of the message boxes that end start-up. Shown exactly as written here.
inline constexpr const char kStartupFailureCaption[] = "启动失败";
inline constexpr const char kMsgCreateMapFile[] = "CreateMapFile fail";
inline constexpr const char kMsgNothingAppended[] = "没有附加配置文件,请打包配置文件";
inline constexpr const char kMsgOpenZip[] = "OpenZip失败";
inline constexpr const char kMsgReadIni[] = "读取ini文件失败";
inline constexpr const char kMsgLoadIni[] = "装载ini文件失败";
inline constexpr const char kMsgReadImage[] = "读取图片失败";
