#include "core/browser/script_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

TEST(SplitScriptArguments, SplitsLikeStrtok) {
  const std::pair<const char*, Pieces> cases[] = {
      {"5:a,b", {"5", "a,b"}},
      {"::7::", {"7"}},
      {"", {}},
      {":::", {}},
      {"one", {"one"}},
      {"a::b", {"a", "b"}},
      {"中文:x", {"中文", "x"}},
      {"1:2:3:4:5:6:7:8:9:10", {"1", "2", "3", "4", "5", "6", "7", "8"}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(SplitScriptArguments(text), expected) << text;
}

TEST(SplitScriptArguments, DispatchOrderPutsTheFirstPieceLast) {
  EXPECT_EQ(InDispatchOrder(SplitScriptArguments("5:a,b")), (Pieces{"a,b", "5"}));
  EXPECT_EQ(InDispatchOrder({}), Pieces{});
}

}  // namespace
