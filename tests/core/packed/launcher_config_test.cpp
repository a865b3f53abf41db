/*
 * Tests LauncherConfig, which takes cg.txt bytes through LoadIniData and, on ParseConfig, fills
 * LauncherSettings and the numbered record lists for links, menus, game pictures and game buttons.
 * The Parsed helper runs those two calls in that order and keeps ParseConfig's answer. The cases
 * pin key-to-field wiring, defaults, how values are read, equivalent file forms, counts, cutting
 * to field sizes, and ParseIntLikeAtoi. LoadPackedConfiguration is tested end to end with the one
 * message each failed stage passes to the reporter set by SetFailureReporter.
 */
#include "core/packed/launcher_config.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/packed/config_schema.h"
#include "core/packed/startup_messages.h"
#include "fixtures.h"

namespace {

// Parses `text` as config/cg.txt; `parsed` tells whether ParseConfig accepted it.
struct Parsed {
  LauncherConfig config;
  bool parsed = false;
  explicit Parsed(const std::string& text) {
    // Loading is expected to succeed for every text given here; the outcome under test is
    // ParseConfig's.
    EXPECT_TRUE(config.LoadIniData(ToBytes(text)));
    parsed = config.ParseConfig();
  }
};

// Leading whitespace and one sign are taken, then digits up to the first other character;
// hexadecimal reads 0, text with no digits reads 0, and values beyond 32 bits clamp, as
// 99999999999999 gives 2147483647. INT32_MIN is written as -2147483647 - 1 because the literal
// 2147483648 does not fit an int.
TEST(ParseIntLikeAtoi, ReadsAsAtoiDoes) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"42", 42},
      {"  -7", -7},
      {"+5", 5},
      {"\t12", 12},
      {"1.30", 1},
      {"", 0},
      {"abc", 0},
      {"12abc", 12},
      {"- 3", 0},
      {"0x10", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"99999999999999", 2147483647},
      {"-99999999999999", -2147483647 - 1},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseIntLikeAtoi(text), expected) << text;
}

// The numeric keys get 1 to 18 in the order listed in `ints`; text keys get "t" plus their
// position, and BoLihk=1 takes position 23.
TEST(LauncherConfig, EveryGlobalKeyReachesItsField) {
  // Each key gets a value of its own so that a key wired to the wrong field shows.
  const Parsed p(
      "[global]\nlinkCount=1\n"
      "top=1\nleft=2\nright=3\nbottom=4\ntopLeftImage=5\ntopRightImage=6\nbottomLeftImage=7\n"
      "bottomRight=8\ntopImage=9\nleftImage=10\nlogx=11\nlogy=12\ntitlex=13\ntitley=14\n"
      "titleWidth=15\ntitleHeight=16\nhtmlHeadHeight=17\nforce=18\ntitle=t19\nfrom=t20\n"
      "initname=t21\nfirstUrl=t22\nBoLihk=1\nnotityTitle=t24\nnotifyCloseTitle=t25\n"
      "clearFlashTitle=t26\nclearFlashMsg=t27\nversionUrl=t28\nexeUrl=t29\nport=30\nserver=t31\n"
      "version=t32\ncloseMsg=t33\ntitleColor=34\nloginCenterColor=35\nminGameWidth=36\n"
      "minGameHeight=37\ngsurl=t38\nbrowserMode=39\ntrustedOrigins=t40\nipEchoUrl=t41\n"
      "updateKey=t42\n");
  ASSERT_TRUE(p.parsed);
  const LauncherSettings& s = p.config.GetSettings();
  const std::int32_t ints[] = {
      s.top,         s.left,        s.right,          s.bottom, s.topLeftImage, s.topRightImage, s.bottomLeftImage,
      s.bottomRight, s.topImage,    s.leftImage,      s.logx,   s.logy,         s.titlex,        s.titley,
      s.titleWidth,  s.titleHeight, s.htmlHeadHeight, s.force};
  // Entry i must hold i + 1, so two swapped keys fail on both entries.
  for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(ints[i], static_cast<int>(i) + 1) << i;
  const std::pair<const char*, const char*> texts[] = {
      {s.title, "t19"},           {s.from, "t20"},          {s.initname, "t21"},
      {s.firstUrl, "t22"},        {s.notityTitle, "t24"},   {s.notifyCloseTitle, "t25"},
      {s.clearFlashTitle, "t26"}, {s.clearFlashMsg, "t27"}, {s.versionUrl, "t28"},
      {s.exeUrl, "t29"},          {s.server, "t31"},        {s.version, "t32"},
      {s.closeMsg, "t33"},        {s.gsurl, "t38"},         {s.ipEchoUrl, "t41"},
  };
  for (const auto& [field, expected] : texts) EXPECT_STREQ(field, expected);
  EXPECT_TRUE(s.BoLihk);
  EXPECT_EQ(s.port, 30);
  EXPECT_EQ(s.titleColor, 34);
  EXPECT_EQ(s.loginCenterColor, 35);
  EXPECT_EQ(s.minGameWidth, 36);
  EXPECT_EQ(s.minGameHeight, 37);
  EXPECT_EQ(s.browserMode, 39);
  EXPECT_STREQ(s.trustedOrigins, "t40");
  EXPECT_STREQ(s.updateKey, "t42");
}

// With only linkCount=1 and no [link1] section, one link exists with url "_blank". Edge images
// default to eight 9s, and both colours to 16777215, which is 0xFFFFFF.
TEST(LauncherConfig, DefaultsWhenKeysAreAbsent) {
  const Parsed p("[global]\nlinkCount=1\n");
  ASSERT_TRUE(p.parsed);
  const LauncherSettings& s = p.config.GetSettings();
  EXPECT_EQ(s.minGameWidth, 800);
  EXPECT_EQ(s.minGameHeight, 600);
  EXPECT_EQ(s.port, 80);
  EXPECT_EQ(s.titleColor, 16777215);
  EXPECT_EQ(s.loginCenterColor, 16777215);
  EXPECT_EQ(s.browserMode, 11001);
  EXPECT_STREQ(s.trustedOrigins, "");
  EXPECT_STREQ(s.ipEchoUrl, "");
  EXPECT_FALSE(s.BoLihk);
  EXPECT_STREQ(s.title, "");
  EXPECT_STREQ(p.config.GetGameHeader(), "");
  EXPECT_EQ(p.config.GetEdgeImages(), std::vector<std::int32_t>(8, 9));
  ASSERT_EQ(p.config.GetLinks().size(), 1u);
  EXPECT_STREQ(p.config.GetLinks()[0].url, "_blank");
  EXPECT_TRUE(p.config.GetMenus().empty());
  EXPECT_TRUE(p.config.GetGamePics().empty());
  EXPECT_TRUE(p.config.GetGameButtons().empty());
}

// Each line follows a minimal valid header. An empty value reads 0; spaces and tabs around keys
// and values are dropped; BoLihk is false for 0 and -1 and true for 2. Quotes and ';' inside a
// value are kept. Keys ignore case, the last assignment wins, lines starting with ';' or '#' are
// skipped, and so is a line without '='. edgeImage3 fills index 2.
TEST(LauncherConfig, ValueRules) {
  struct Case {
    const char* line;
    std::function<void(const LauncherConfig&)> check;
  };
  // The explicit reference return type keeps the lambda from returning a copy of the settings.
  const auto settings = [](const LauncherConfig& c) -> const LauncherSettings& { return c.GetSettings(); };
  const Case cases[] = {
      {"minGameWidth=", [&](auto& c) { EXPECT_EQ(settings(c).minGameWidth, 0); }},
      {"port=http", [&](auto& c) { EXPECT_EQ(settings(c).port, 0); }},
      {"port = 8080 ", [&](auto& c) { EXPECT_EQ(settings(c).port, 8080); }},
      {"logy\t= 12", [&](auto& c) { EXPECT_EQ(settings(c).logy, 12); }},
      {"BoLihk=0", [&](auto& c) { EXPECT_FALSE(settings(c).BoLihk); }},
      {"BoLihk=-1", [&](auto& c) { EXPECT_FALSE(settings(c).BoLihk); }},
      {"BoLihk=2", [&](auto& c) { EXPECT_TRUE(settings(c).BoLihk); }},
      {"title=\"VIP\"", [&](auto& c) { EXPECT_STREQ(settings(c).title, "\"VIP\""); }},
      {"title=a ; not a comment", [&](auto& c) { EXPECT_STREQ(settings(c).title, "a ; not a comment"); }},
      {"title=", [&](auto& c) { EXPECT_STREQ(settings(c).title, ""); }},
      {"TITLE=upper", [&](auto& c) { EXPECT_STREQ(settings(c).title, "upper"); }},
      {"title=first\ntitle=second", [&](auto& c) { EXPECT_STREQ(settings(c).title, "second"); }},
      {"; title=commented\n# title=also", [&](auto& c) { EXPECT_STREQ(settings(c).title, ""); }},
      {"title without equals", [&](auto& c) { EXPECT_STREQ(settings(c).title, ""); }},
      {"title=中文标题", [&](auto& c) { EXPECT_STREQ(settings(c).title, "中文标题"); }},
      {"edgeImage3=4", [&](auto& c) { EXPECT_EQ(c.GetEdgeImages()[2], 4); }},
      {"gameheader=client://loadgame|", [&](auto& c) { EXPECT_STREQ(c.GetGameHeader(), "client://loadgame|"); }},
      {"titleColor=255", [&](auto& c) { EXPECT_EQ(settings(c).titleColor, 255); }},
  };
  for (const Case& c : cases) {
    const Parsed p(std::string("[global]\nlinkCount=1\n") + c.line + "\n");
    ASSERT_TRUE(p.parsed) << c.line;
    c.check(p.config);
  }
}

// A UTF-8 byte order mark, CRLF and lone CR line ends, a key before any section, spaces and case
// in section names, and words after ']' all parse alike. A section met twice adds to the same
// record.
TEST(LauncherConfig, FileFormVariantsGiveTheSameValues) {
  const std::string body = "[global]\nlinkCount=2\ntitle=T\n[link2]\nurl=http://a/\ntype=4\n";
  const std::string variants[] = {
      body,
      "\xEF\xBB\xBF" + body,
      "[global]\r\nlinkCount=2\r\ntitle=T\r\n[link2]\r\nurl=http://a/\r\ntype=4\r\n",
      "[global]\rlinkCount=2\rtitle=T\r[link2]\rurl=http://a/\rtype=4\r",
      "stray=before any section\n[ GLOBAL ]\nLINKCOUNT=2\n[Global] trailing "
      "words\nTitle=T\n[LINK2]\nURL=http://a/\nType=4\n",
      "[global]\nlinkCount=2\n[link2]\nurl=http://a/\n[global]\ntitle=T\n[link2]\ntype=4\n",
  };
  for (const std::string& text : variants) {
    const Parsed p(text);
    ASSERT_TRUE(p.parsed) << text;
    EXPECT_STREQ(p.config.GetSettings().title, "T") << text;
    ASSERT_EQ(p.config.GetLinks().size(), 2u) << text;
    EXPECT_STREQ(p.config.GetLinks()[1].url, "http://a/") << text;
    EXPECT_EQ(p.config.GetLinks()[1].type, 4) << text;
  }
}

// linkCount=9 with six link sections leaves links 7 to 9 at "_blank" with every number 0. [menu3]
// lies beyond menuCount=2 and is ignored, so menu 2 keeps an empty title. The button's unread
// color defaults to 16777215, and its 300-byte url is cut to 255.
TEST(LauncherConfig, NumberedSections) {
  std::string text =
      "[global]\nlinkCount=9\nmenuCount=2\npicCount=1\ngameButtonCount=1\n"
      "[menu1]\ntitle=重新启动\ntype=1\n[menu3]\ntitle=beyond the count\n"
      "[gamePic1]\nx=1\ny=2\nwidth=3\nheight=4\ninterval=5\ncount=6\n"
      "[gamebutton1]\nx=-28\ny=1\ntype=5\nimage=1\ntitle=\"Q\"\ntips=close\nshortCut=ignored\n"
      "url=" +
      std::string(300, 'u') + "\n";
  for (int n = 1; n <= 6; ++n) {
    text += "[link" + std::to_string(n) + "]\nurl=http://h/" + std::to_string(n) + "\nx=" + std::to_string(n) +
            "\ny=2\nwidth=3\nheight=4\ntype=1\n";
  }
  const Parsed p(text);
  ASSERT_TRUE(p.parsed);
  const auto& links = p.config.GetLinks();
  ASSERT_EQ(links.size(), 9u);
  EXPECT_STREQ(links[5].url, "http://h/6");
  EXPECT_EQ(links[5].x, 6);
  for (std::size_t i = 6; i < 9; ++i) {
    EXPECT_STREQ(links[i].url, "_blank");
    // The OR is 0 only when every field is 0.
    EXPECT_EQ(links[i].x | links[i].y | links[i].width | links[i].height | links[i].type, 0);
  }
  ASSERT_EQ(p.config.GetMenus().size(), 2u);
  EXPECT_STREQ(p.config.GetMenus()[0].title, "重新启动");
  EXPECT_STREQ(p.config.GetMenus()[1].title, "");
  const GamePicInfo& pic = p.config.GetGamePics().at(0);
  EXPECT_EQ((std::vector<int>{pic.x, pic.y, pic.width, pic.height, pic.interval, pic.count}),
            (std::vector<int>{1, 2, 3, 4, 5, 6}));
  const GameButtonInfo& button = p.config.GetGameButtons().at(0);
  EXPECT_EQ(button.x, -28);
  EXPECT_EQ(button.type, 5);
  EXPECT_EQ(button.image, 1);
  EXPECT_EQ(button.color, 16777215);
  EXPECT_STREQ(button.title, "\"Q\"");
  EXPECT_STREQ(button.tips, "close");
  EXPECT_EQ(std::strlen(button.url), 255u);
}

// Each value is cut to its field's size less the terminator: gameheader 63, title 127, server 63,
// link url 255, menu title 63.
TEST(LauncherConfig, LongValuesAreCutToTheirField) {
  const std::string longText(500, 'v');
  const Parsed p("[global]\nlinkCount=1\nmenuCount=1\ngameheader=" + longText + "\ntitle=" + longText +
                 "\nserver=" + longText + "\n[link1]\nurl=" + longText + "\n[menu1]\ntitle=" + longText + "\n");
  ASSERT_TRUE(p.parsed);
  EXPECT_EQ(std::strlen(p.config.GetGameHeader()), 63u);
  EXPECT_EQ(std::strlen(p.config.GetSettings().title), 127u);
  EXPECT_EQ(std::strlen(p.config.GetSettings().server), 63u);
  EXPECT_EQ(std::strlen(p.config.GetLinks()[0].url), 255u);
  EXPECT_EQ(std::strlen(p.config.GetMenus()[0].title), 63u);
}

// A linkCount below 1, empty or absent fails ParseConfig. A negative menuCount gives no menus; a
// huge linkCount is capped at kMaxRecordsPerFamily and still parses.
TEST(LauncherConfig, CountsBelowOneAndAboveTheLimit) {
  for (const char* count : {"linkCount=0", "linkCount=-3", "linkCount=", "title=no count"}) {
    EXPECT_FALSE(Parsed(std::string("[global]\n") + count + "\n").parsed) << count;
  }
  const Parsed negativeMenus("[global]\nlinkCount=1\nmenuCount=-5\n");
  EXPECT_TRUE(negativeMenus.config.GetMenus().empty());
  const Parsed huge("[global]\nlinkCount=2000000000\n");
  ASSERT_TRUE(huge.parsed);
  EXPECT_EQ(huge.config.GetLinks().size(), static_cast<std::size_t>(kMaxRecordsPerFamily));
}

// Each failing stage must report exactly one message: nothing appended, an unreadable archive, or
// no entry named config/cg.txt exactly. A linkCount of 0 fails without any message, and a complete
// load reports nothing.
TEST(LoadPackedConfiguration, ReportsEachStartUpFailure) {
  struct Case {
    const char* what;
    Bytes file;
    bool loaded;
    std::string message;
  };
  const Bytes program = MakePe({{0x400, 0x200}});
  const Case cases[] = {
      {"nothing appended", program, false, kMsgNothingAppended},
      {"garbage appended", Concat(program, Bytes(100, 0x11)), false, kMsgOpenZip},
      {"no config/cg.txt", PackedProgram({{"config/CG.txt", "[global]\nlinkCount=1\n"}}), false, kMsgReadIni},
      {"linkCount 0", PackedProgram({{"config/cg.txt", "[global]\nlinkCount=0\n"}}), false, ""},
      {"complete", PackedProgram({{"config/cg.txt", "[global]\nlinkCount=1\n"}}), true, ""},
  };
  for (const Case& c : cases) {
    LauncherConfig config;
    std::vector<std::string> shown;
    config.SetFailureReporter([&](const char* message) { shown.emplace_back(message); });
    EXPECT_EQ(LoadPackedConfiguration(config, c.file), c.loaded) << c.what;
    EXPECT_EQ(shown, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message}) << c.what;
  }
}

}  // namespace
