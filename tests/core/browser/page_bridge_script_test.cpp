/*
 * Tests the scripts placed into pages. JsonQuote turns bytes into a JavaScript string literal.
 * PageBridgeScript embeds the trusted origins, a token and a message handler name, and
 * LinkReportScript embeds a token and a handler name. The tests search the generated text for the
 * quoted values, and compare positions to check the order of the checks inside the script.
 */
#include "core/browser/page_bridge_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/browser/page_script_origins.h"
#include "core/packed/config_schema.h"

namespace {

TEST(JsonQuote, EscapesWhatCouldEndTheLiteralOrTheScript) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "\"plain\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"</script><b>", "\"\\u003c/script\\u003e\\u003cb\\u003e\""},
      {"line\nbreak\ttab", "\"line\\u000abreak\\u0009tab\""},
      {"\xE2\x80\xA8\xE2\x80\xA9", "\"\\u2028\\u2029\""},
      {"中文", "\"中文\""},
      // Bytes that are no UTF-8 never reach the script as they are.
      {"a\xFF"
       "b",
       "\"a\\ufffdb\""},
      {"\xE4\xB8", "\"\\ufffd\\ufffd\""},
      {"\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
      {std::string("nul\0x", 5), "\"nul\\u0000x\""},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(JsonQuote(text), expected) << text;
}

TEST(PageBridgeScript, CarriesTheTrustedOriginsTokenAndHandlerAsData) {
  LauncherSettings settings;
  CopyCut(settings.gsurl, sizeof settings.gsurl, "http://127.0.0.1:8000/gs.html?n=%d");
  CopyCut(settings.trustedOrigins, sizeof settings.trustedOrigins, "https://cdn.example");
  // The list holds the game page's origin first, then the origin of the gs address with its path
  // and query dropped, then the configured trusted origins.
  const TrustedOrigins origins = PageScriptOrigins("http://game.example:8000/play", settings);
  const std::string script = PageBridgeScript(origins.List(), "t0k\"en", "external");

  EXPECT_NE(script.find(R"(["http://game.example:8000","http://127.0.0.1:8000","https://cdn.example"])"),
            std::string::npos);
  // The quote in the token arrives escaped.
  EXPECT_NE(script.find(R"("t0k\"en")"), std::string::npos);
  EXPECT_NE(script.find(R"(messageHandlers["external"])"), std::string::npos);
  // The object is defined only after the origin check.
  EXPECT_LT(script.find("location.origin"), script.find("defineProperty"));
  for (const char* method : {"'JsCallClient'", "'getGsName'", "'getNewMsg'"}) {
    EXPECT_NE(script.find(method), std::string::npos) << method;
  }
}

TEST(LinkReportScript, CarriesTokenAndHandlerAsDataAndReportsOnlyThePlayersClicks) {
  // Both the token and the handler name go through the same quoting, so "</script>" and the
  // backslash are escaped.
  const std::string script = LinkReportScript("t0k\"en</script>", "clicked\\Link");
  EXPECT_NE(script.find(R"(var token = "t0k\"en\u003c/script\u003e";)"), std::string::npos);
  EXPECT_NE(script.find(R"(messageHandlers["clicked\\Link"])"), std::string::npos);
  // Clicks page script makes are dropped before anything is posted.
  EXPECT_LT(script.find("event.isTrusted"), script.find("post({token: token"));
}

TEST(PageBridgeScript, NoTrustedOriginMeansAnEmptyList) {
  const std::vector<std::string> none;
  // An empty origin list is still written as an empty array literal.
  EXPECT_NE(PageBridgeScript(none, "x", "external").find("var trusted = [];"), std::string::npos);
}

}  // namespace
