#include "core/gamewindow/game_frame.h"

#include <gtest/gtest.h>

#include "core/gamewindow/frame_hit_test.h"
#include "geometry_printers.h"
#include "sample_game_window.h"

namespace {

// A window that goes where it is told and, like the real one, reports a change of size
// back to the frame.
class FakeWindow : public GameFrameView {
 public:
  Rect window;
  Rect workArea{0, 0, 1920, 1040};
  Size screen{1920, 1080};
  std::vector<bool> buttonShown;
  bool logoShown = true;
  bool visible = true;
  std::optional<Rect> pageArea;
  std::vector<std::optional<Rect>> buttonRects;
  int pageRedraws = 0;
  int windowMoves = 0;
  int invalidations = 0;
  GameFrame* frame = nullptr;

  explicit FakeWindow(std::size_t buttons) : buttonShown(buttons, true), buttonRects(buttons) {}

  Rect WindowRect() const override { return window; }
  Rect WorkArea() const override { return workArea; }
  Size ScreenSize() const override { return screen; }
  void PlaceWindow(const Rect& rect, bool show) override {
    if (show) visible = true;
    Resize(rect);
  }
  void MoveWindow(const Rect& rect) override { Resize(rect); }
  void HideWindow() override { visible = false; }
  void ShowButton(std::size_t button, bool shown) override { buttonShown.at(button) = shown; }
  void MoveButton(std::size_t button, const Rect& rect) override { buttonRects.at(button) = rect; }
  void ShowLogo(bool shown) override { logoShown = shown; }
  void MovePageArea(const Rect& rect) override { pageArea = rect; }
  void InvalidateWindow() override { ++invalidations; }
  void RedrawPageArea() override { ++pageRedraws; }

 private:
  void Resize(const Rect& rect) {
    ++windowMoves;
    const bool sizeChanged = rect.Width() != window.Width() || rect.Height() != window.Height();
    window = rect;
    if (sizeChanged && frame != nullptr) frame->OnSize();
  }
};

// The sample's title bar: buttons 1 and 2 are maximise (type 6) and restore (type 10),
// button 9 the GS button (type 13).
constexpr std::size_t kMaximizeButton = 1;
constexpr std::size_t kRestoreButton = 2;
constexpr std::size_t kGsButton = 9;

struct SampleFrame {
  std::vector<TitleBarButton> buttons = PlanTitleBarButtons(SampleGameButtons(), SampleGamePics());
  FakeWindow view{buttons.size()};
  GameFrame frame{view, SampleEdgeSizes(), buttons, {1000, 640}};

  SampleFrame() {
    // Creation moves the window onto the work area and hides the GS button.
    view.window = view.workArea;
    view.buttonShown[kGsButton] = false;
    view.frame = &frame;
  }
  void Drag(Point from, Point to) {
    frame.OnMouseMove(from, false);
    frame.OnMouseMove(to, true);
  }
};

TEST(GameFrame, SizeChangesWaitForTheEndOfCreation) {
  SampleFrame s;
  s.frame.OnSize();
  EXPECT_EQ(s.view.pageRedraws, 0);
  EXPECT_EQ(s.view.invalidations, 0);
  EXPECT_FALSE(s.view.pageArea);
}

TEST(GameFrame, OpensMaximisedOverTheWorkArea) {
  SampleFrame s;
  s.frame.FinishCreation();
  EXPECT_TRUE(s.frame.Maximized());
  EXPECT_EQ(s.view.window, (Rect{0, 0, 1920, 1040}));
  EXPECT_EQ(s.view.pageArea, (Rect{0, 27, 1920, 1040}));
  EXPECT_EQ(s.view.buttonRects[0], (Rect{1892, 0, 1920, 26}));
  EXPECT_TRUE(s.view.buttonShown[kRestoreButton]);
  EXPECT_FALSE(s.view.buttonShown[kMaximizeButton]);
  EXPECT_EQ(s.frame.HitTest({5, 20}), kHitClient);
  EXPECT_EQ(s.frame.MinTrackSize(), (Size{1000, 640}));
}

TEST(GameFrame, MaximiseRestoreMoveMaximiseRestore) {
  SampleFrame s;
  s.frame.FinishCreation();

  // The first restore centres the configured size on the work area.
  s.frame.RestoreNormal();
  const Rect centred{460, 200, 1460, 840};
  EXPECT_FALSE(s.frame.Maximized());
  EXPECT_EQ(s.view.window, centred);
  EXPECT_EQ(s.view.pageArea, (Rect{3, 27, 997, 637}));
  EXPECT_EQ(s.view.buttonRects[0], (Rect{969, 0, 997, 26}));
  EXPECT_FALSE(s.view.buttonShown[kRestoreButton]);
  EXPECT_TRUE(s.view.buttonShown[kMaximizeButton]);
  EXPECT_EQ(s.frame.HitTest({465, 220}), kHitTopLeft);

  // Dragging the band by (30, -5).
  s.Drag({100, 10}, {130, 5});
  const Rect moved{490, 195, 1490, 835};
  EXPECT_EQ(s.view.window, moved);

  s.frame.MaximizeToWorkArea();
  EXPECT_EQ(s.view.window, (Rect{0, 0, 1920, 1040}));
  EXPECT_EQ(s.view.pageArea, (Rect{0, 27, 1920, 1040}));

  // Later restores return to where the normal window was.
  s.frame.RestoreNormal();
  EXPECT_EQ(s.view.window, moved);
  EXPECT_EQ(s.view.pageArea, (Rect{3, 27, 997, 637}));
}

TEST(GameFrame, FirstRestorePlacement) {
  struct Case {
    Rect workArea;
    Size minGame;
    Rect expected;
  };
  const Case cases[] = {
      {{0, 0, 1920, 1040}, {1000, 640}, {460, 200, 1460, 840}},
      {{0, 0, 1921, 1041}, {1000, 640}, {460, 200, 1460, 840}},  // halves rounded down
      // A work area smaller than the configured size: at 0 on that axis, configured size kept.
      {{0, 0, 800, 1040}, {1000, 640}, {0, 200, 1000, 840}},
      {{0, 0, 1920, 600}, {1000, 640}, {460, 0, 1460, 640}},
      // Centred as if the work area began at the screen's origin.
      {{0, 40, 1920, 1080}, {1000, 640}, {460, 200, 1460, 840}},
      // A negative configured size gives an empty window, not an inverted one.
      {{0, 0, 1920, 1040}, {-10, 640}, {960, 200, 960, 840}},
  };
  for (const Case& c : cases) {
    FakeWindow view(0);
    view.workArea = c.workArea;
    view.window = c.workArea;
    GameFrame frame(view, SampleEdgeSizes(), {}, c.minGame);
    frame.FinishCreation();
    frame.RestoreNormal();
    EXPECT_EQ(view.window, c.expected) << c.minGame.width << " x " << c.minGame.height;
  }
}

TEST(GameFrame, FullScreenFromNormalReturnsToTheSameRectangle) {
  SampleFrame s;
  s.frame.FinishCreation();
  s.frame.RestoreNormal();
  const Rect normal = s.view.window;

  s.frame.ToggleFullScreen();
  EXPECT_TRUE(s.frame.FullScreen());
  EXPECT_EQ(s.view.window, (Rect{0, 0, 1920, 1080}));
  EXPECT_EQ(s.view.pageArea, (Rect{0, 0, 1920, 1080}));
  EXPECT_TRUE(s.view.visible);
  EXPECT_FALSE(s.view.logoShown);
  for (std::size_t i = 0; i < s.buttons.size(); ++i) EXPECT_FALSE(s.view.buttonShown[i]) << i;
  EXPECT_EQ(s.frame.HitTest({5, 20}), kHitClient);
  EXPECT_TRUE(s.frame.PaintPieces({1920, 1080}).empty());
  // Dragging the top of the page does not move the window.
  s.Drag({100, 10}, {130, 5});
  EXPECT_EQ(s.view.window, (Rect{0, 0, 1920, 1080}));

  s.frame.ToggleFullScreen();
  EXPECT_FALSE(s.frame.FullScreen());
  EXPECT_FALSE(s.frame.Maximized());
  EXPECT_EQ(s.view.window, normal);
  EXPECT_EQ(s.view.pageArea, (Rect{3, 27, 997, 637}));
  EXPECT_TRUE(s.view.visible);
  EXPECT_TRUE(s.view.logoShown);
  EXPECT_TRUE(s.view.buttonShown[kMaximizeButton]);
  EXPECT_FALSE(s.view.buttonShown[kRestoreButton]);
  // The GS button stays hidden until the page asks for it.
  EXPECT_FALSE(s.view.buttonShown[kGsButton]);
}

TEST(GameFrame, GsButtonAskedForInFullScreenAppearsAfterwards) {
  SampleFrame s;
  s.frame.FinishCreation();
  s.frame.EnterFullScreen();
  s.frame.ShowButtonOfType(kGameButtonGs);
  EXPECT_FALSE(s.view.buttonShown[kGsButton]);
  s.frame.LeaveFullScreen();
  EXPECT_TRUE(s.view.buttonShown[kGsButton]);

  s.frame.EnterFullScreen();
  s.frame.LeaveFullScreen();
  EXPECT_TRUE(s.view.buttonShown[kGsButton]);
}

// With the work area as large as the screen (an auto-hiding panel, or none), maximised
// and full screen have the same size and no size change reports back: leaving full
// screen must still put the page back under the band.
TEST(GameFrame, LeavingFullScreenLaysOutWhenTheSizeStaysTheSame) {
  SampleFrame s;
  s.view.workArea = {0, 0, 1280, 800};
  s.view.screen = {1280, 800};
  s.view.window = s.view.workArea;
  s.frame.FinishCreation();
  EXPECT_EQ(s.view.pageArea, (Rect{0, 27, 1280, 800}));

  s.frame.EnterFullScreen();
  EXPECT_EQ(s.view.pageArea, (Rect{0, 0, 1280, 800}));
  s.frame.LeaveFullScreen();
  EXPECT_TRUE(s.frame.Maximized());
  EXPECT_EQ(s.view.window, (Rect{0, 0, 1280, 800}));
  EXPECT_EQ(s.view.pageArea, (Rect{0, 27, 1280, 800}));
  EXPECT_EQ(s.view.buttonRects[0], (Rect{1252, 0, 1280, 26}));
}

// The player hid the window (boss key): placement changes move it but never show it.
TEST(GameFrame, PlacementWhileKeptHiddenDoesNotShow) {
  SampleFrame s;
  s.frame.FinishCreation();
  s.frame.SetKeptHidden(true);
  s.view.visible = false;

  s.frame.EnterFullScreen();
  EXPECT_FALSE(s.view.visible);
  EXPECT_EQ(s.view.window, (Rect{0, 0, 1920, 1080}));
  s.frame.LeaveFullScreen();
  EXPECT_FALSE(s.view.visible);
  EXPECT_EQ(s.view.window, (Rect{0, 0, 1920, 1040}));
  s.frame.MaximizeToWorkArea();
  EXPECT_FALSE(s.view.visible);

  s.frame.SetKeptHidden(false);
  s.frame.EnterFullScreen();
  EXPECT_TRUE(s.view.visible);
}

TEST(GameFrame, FullScreenFromMaximisedKeepsTheNormalRectangle) {
  SampleFrame s;
  s.frame.FinishCreation();
  s.frame.RestoreNormal();
  s.Drag({100, 10}, {110, 10});
  const Rect normal = s.view.window;
  s.frame.MaximizeToWorkArea();

  s.frame.EnterFullScreen();
  s.frame.LeaveFullScreen();
  EXPECT_TRUE(s.frame.Maximized());
  EXPECT_EQ(s.view.window, (Rect{0, 0, 1920, 1040}));
  EXPECT_TRUE(s.view.buttonShown[kRestoreButton]);
  EXPECT_FALSE(s.view.buttonShown[kMaximizeButton]);

  s.frame.RestoreNormal();
  EXPECT_EQ(s.view.window, normal);
}

TEST(GameFrame, FullScreenRequestsThatChangeNothing) {
  SampleFrame s;
  s.frame.FinishCreation();
  s.frame.RestoreNormal();
  const Rect normal = s.view.window;

  // Leaving when not in full screen must neither move the window to a stale rectangle
  // nor show the hidden GS button.
  const int moves = s.view.windowMoves;
  s.frame.LeaveFullScreen();
  EXPECT_EQ(s.view.windowMoves, moves);
  EXPECT_FALSE(s.view.buttonShown[kGsButton]);
  EXPECT_FALSE(s.frame.FullScreen());

  // Entering twice must not take the full-screen rectangle for the one to return to.
  s.frame.EnterFullScreen();
  s.frame.EnterFullScreen();
  s.frame.LeaveFullScreen();
  EXPECT_EQ(s.view.window, normal);
}

TEST(GameFrame, SizeChangesInFullScreenOnlyRedrawThePage) {
  SampleFrame s;
  s.frame.FinishCreation();
  s.frame.EnterFullScreen();
  const int invalidations = s.view.invalidations;
  const int redraws = s.view.pageRedraws;
  s.frame.OnSize();
  EXPECT_EQ(s.view.invalidations, invalidations);
  EXPECT_EQ(s.view.pageRedraws, redraws + 1);
  EXPECT_EQ(s.view.pageArea, (Rect{0, 0, 1920, 1080}));
}

TEST(GameFrame, DraggingByTheBand) {
  struct Case {
    const char* what;
    bool maximized;
    Point last;
    Point point;
    bool onlyLeftButton;
    bool moves;
  };
  const Case cases[] = {
      {"in the band", false, {100, 10}, {130, 5}, true, true},
      {"on the band's last row", false, {100, 26}, {90, 26}, true, true},
      {"below the band", false, {100, 10}, {130, 27}, true, false},
      {"without the left button", false, {100, 10}, {130, 5}, false, false},
      {"at the last point", false, {100, 10}, {100, 10}, true, false},
      {"maximised", true, {100, 10}, {130, 5}, true, false},
  };
  for (const Case& c : cases) {
    SampleFrame s;
    s.frame.FinishCreation();
    if (!c.maximized) s.frame.RestoreNormal();
    const Rect before = s.view.window;
    s.frame.OnMouseMove(c.last, false);
    EXPECT_EQ(s.frame.OnMouseMove(c.point, c.onlyLeftButton), c.moves) << c.what;
    const Rect expected = c.moves ? before.Offset(c.point.x - c.last.x, c.point.y - c.last.y) : before;
    EXPECT_EQ(s.view.window, expected) << c.what;
  }
}

TEST(GameFrame, DragKeepsItsGrabPoint) {
  SampleFrame s;
  s.frame.FinishCreation();
  s.frame.RestoreNormal();
  const Rect before = s.view.window;
  // The window follows each step, so the pointer keeps arriving at the grab point plus
  // that step: every step is measured from the same point.
  s.frame.OnMouseMove({100, 10}, false);
  s.frame.OnMouseMove({104, 12}, true);
  s.frame.OnMouseMove({103, 9}, true);
  EXPECT_EQ(s.view.window, before.Offset(7, 1));
  // A move without the button takes a new grab point.
  s.frame.OnMouseMove({50, 5}, false);
  s.frame.OnMouseMove({52, 5}, true);
  EXPECT_EQ(s.view.window, before.Offset(9, 1));
}

TEST(GameFrame, SizingKeepsTheMinimum) {
  SampleFrame s;
  s.view.workArea = {0, 0, 900, 1040};
  s.view.window = s.view.workArea;
  s.frame.FinishCreation();
  // The configured width does not fit the work area: the minimum is the work area's.
  EXPECT_EQ(s.frame.OnSizing({300, 50, 900, 690}), (Rect{300, 50, 1200, 690}));
}

}  // namespace
