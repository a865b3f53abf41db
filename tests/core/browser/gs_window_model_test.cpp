/*
 * Tests the GS window geometry and GsWindowModel, which reacts to page calls and mouse moves
 * through a GsWindowView. The geometry tests fix where the window sits relative to the game
 * window, the page area inside the frame, and the order and places of the eight frame pieces. The
 * model tests use FakeGsView, which records each view call as a line. They check that the title is
 * taken once, that a new message blinks the button only while the window is hidden, and that
 * dragging works only from the top strip.
 */
#include "core/browser/gs_window_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry_printers.h"
#include "sample_game_window.h"

namespace {

TEST(GsWindowGeometry, PlacementPageAreaAndPieces) {
  // The window is 440 by 411. Its right edge is 150 left of the game window's right edge and its
  // top is 28 below the game window's top: 1280 - 150 = 1130 and 1130 - 440 = 690. In the second
  // case, 400 - 150 = 250, 250 - 440 = -190 and 50 + 28 = 78.
  EXPECT_EQ(GsWindowRect({0, 0, 1280, 1024}), (Rect{690, 28, 1130, 439}));
  EXPECT_EQ(GsWindowRect({-100, 50, 400, 700}), (Rect{-190, 78, 250, 489}));

  const EdgeSizes edges = SampleEdgeSizes();
  // Top strip 27 high, side edges 3 wide, bottom edge 3 high.
  EXPECT_EQ(GsPageArea(edges), (Rect{3, 27, 437, 408}));

  // The corners are 6 wide, so the top right piece spans 434..440 and the band fills 6..434
  // between the corners. The bottom edge spans 4..436 at y 408..411.
  const std::vector<PiecePlacement> pieces = GsFramePieces(kGsWindowSize, edges);
  const EdgePiece order[] = {EdgePiece::kTopLeft, EdgePiece::kTopRight,   EdgePiece::kBand,        EdgePiece::kLeft,
                             EdgePiece::kRight,   EdgePiece::kBottomLeft, EdgePiece::kBottomRight, EdgePiece::kBottom};
  ASSERT_EQ(pieces.size(), std::size(order));
  for (std::size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i].piece, order[i]) << i;
  EXPECT_EQ(pieces[1].place, (Rect{434, 0, 440, 27}));
  EXPECT_EQ(pieces[2].place, (Rect{6, 0, 434, 27}));
  EXPECT_EQ(pieces[7].place, (Rect{4, 408, 436, 411}));
}

class FakeGsView : public GsWindowView {
 public:
  bool visible = false;
  bool gameWindow = true;
  std::vector<std::string> done;

  // visible and gameWindow are the answers the model reads. done keeps the actions in call order.
  bool GsWindowVisible() const override { return visible; }
  bool HasGameWindow() const override { return gameWindow; }
  void ShowGsButton() override { done.push_back("show button"); }
  void SetGsButtonBlink(bool on) override { done.push_back(on ? "blink" : "no blink"); }
  void RedrawGsWindow() override { done.push_back("redraw"); }
};

using Lines = std::vector<std::string>;

TEST(GsWindowModel, TitleIsSetOnce) {
  FakeGsView view;
  GsWindowModel model(view);
  const std::vector<ScriptValue> none;
  // Neither no arguments nor a non-string argument changes the title or reaches the view.
  model.OnGetGsName(none);
  EXPECT_EQ(view.done, Lines{});

  model.OnGetGsName(std::vector{ScriptValue::I4(5)});
  EXPECT_EQ(view.done, Lines{});
  EXPECT_EQ(model.Title(), "");

  // An empty name shows the button but leaves the title open.
  model.OnGetGsName(std::vector{ScriptValue::String("")});
  EXPECT_EQ(view.done, (Lines{"show button", "redraw"}));
  view.done.clear();

  // The first non-empty string becomes the title. Extra arguments are ignored.
  model.OnGetGsName(std::vector{ScriptValue::String("一区 North"), ScriptValue::I4(0)});
  EXPECT_EQ(model.Title(), "一区 North");
  EXPECT_EQ(view.done, (Lines{"show button", "redraw"}));
  view.done.clear();

  // Once the title is set, a later name neither replaces it nor shows the button again; only the
  // redraw remains.
  model.OnGetGsName(std::vector{ScriptValue::String("South")});
  EXPECT_EQ(model.Title(), "一区 North");
  EXPECT_EQ(view.done, Lines{"redraw"});
}

TEST(GsWindowModel, TitleWithoutGameWindowShowsNoButton) {
  FakeGsView view;
  // Without a game window the title is still stored, but the view is never called.
  view.gameWindow = false;
  GsWindowModel model(view);
  model.OnGetGsName(std::vector{ScriptValue::String("North")});
  EXPECT_EQ(model.Title(), "North");
  EXPECT_EQ(view.done, Lines{});
}

TEST(GsWindowModel, NewMessageBlinksOnlyWhileHidden) {
  FakeGsView view;
  GsWindowModel model(view);
  // An empty argument list is ignored, while one argument of any kind counts as a new message.
  model.OnGetNewMsg({});
  EXPECT_EQ(view.done, Lines{});

  const std::vector message{ScriptValue::Other()};
  model.OnGetNewMsg(message);
  view.visible = true;
  // Each blink change is followed by a redraw.
  model.OnGetNewMsg(message);
  EXPECT_EQ(view.done, (Lines{"blink", "redraw", "no blink", "redraw"}));

  view.done.clear();
  view.gameWindow = false;
  // Without a game window a message changes nothing.
  model.OnGetNewMsg(message);
  EXPECT_EQ(view.done, Lines{});
}

TEST(GsWindowModel, DragByTheTopStripOnly) {
  FakeGsView view;
  GsWindowModel model(view);
  // A point starts a drag only when its y is below 27, so y = 27 itself is outside the strip.
  const int strip = 27;
  // The first move sets the anchor, as does any move that is not a drag.
  EXPECT_EQ(model.OnMouseMove({100, 10}, false, strip), std::nullopt);
  // The result is the move since the anchor: (105 - 100, 12 - 10).
  EXPECT_EQ(model.OnMouseMove({105, 12}, true, strip), (Point{5, 2}));
  // The window followed the pointer, so the anchor stays.
  EXPECT_EQ(model.OnMouseMove({98, 9}, true, strip), (Point{-2, -1}));
  // Back at the anchor the move is zero, which comes back as nullopt.
  EXPECT_EQ(model.OnMouseMove({100, 10}, true, strip), std::nullopt);
  // Other buttons or modifier keys held, or the point below the strip: no drag.
  EXPECT_EQ(model.OnMouseMove({120, 10}, false, strip), std::nullopt);
  EXPECT_EQ(model.OnMouseMove({130, 27}, true, strip), std::nullopt);
  // The move at y 27 reset the anchor to (130, 27), so (131, 20) gives (1, -7).
  EXPECT_EQ(model.OnMouseMove({131, 20}, true, strip), (Point{1, -7}));
}

}  // namespace
