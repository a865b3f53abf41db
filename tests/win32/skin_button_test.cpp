// The skin button's wiring on real windows: the mode its style asks for, the check and
// radio-group messages, the blinking caption and the face each drawn state shows.

#include "win32/launcher/skin_button.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui_ids.h"
#include "resource_ids.h"
#include "win32/framework/dialog.h"

namespace {

// A modeless window of ours for the buttons to live in.
class Host : public Dialog {
 public:
  // Built on the IDD_GAME_WINDOW template, so each test has a real parent window for its buttons.
  Host() : Dialog(IDD_GAME_WINDOW, nullptr) {}
};

// A 4 x 4 bitmap of one colour.
HBITMAP Solid(COLORREF colour) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(colour);
  const RECT all{0, 0, 4, 4};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  // Putting the old object back frees the bitmap from the memory DC before the DC is deleted. The
  // caller owns the returned bitmap.
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

// Delivers what is queued for this thread, within a bound.
void Pump() {
  MSG message;
  // Stops after 1000 messages, so a message that keeps reposting itself cannot hold the test.
  for (int i = 0; i < 1000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Reads at most 63 characters, which is enough for the short captions used here.
std::wstring CaptionOf(const CxSkinButton& button) {
  wchar_t text[64] = {};
  GetWindowTextW(button.hwnd(), text, 64);
  return text;
}

class SkinButtonTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host.CreateModeless()); }

  std::unique_ptr<CxSkinButton> Make(DWORD style, int id, const wchar_t* caption = L"") {
    auto button = std::make_unique<CxSkinButton>();
    // An 8 x 8 child of the host at its top-left corner. The button is returned even if creation
    // fails, and EXPECT_TRUE records the failure.
    EXPECT_TRUE(button->Create(caption, WS_CHILD | WS_VISIBLE | style, {0, 0, 8, 8}, host, id));
    return button;
  }

  Host host;
};

TEST_F(SkinButtonTest, TakesItsModeFromTheStyleAskedForAndIsOwnerDrawn) {
  const struct {
    DWORD style;
    LRESULT checkAfterSet;
  } cases[] = {{BS_PUSHBUTTON, 0}, {BS_AUTOCHECKBOX, 1}, {BS_AUTORADIOBUTTON, 1}};
  int id = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    auto button = Make(c.style, ++id);
    // Whichever button type is asked for, the window's type bits end up as BS_OWNERDRAW.
    EXPECT_EQ(GetWindowLongW(button->hwnd(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    SendMessageW(button->hwnd(), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(button->hwnd(), BM_GETCHECK, 0, 0), c.checkAfterSet);
  }
}

TEST_F(SkinButtonTest, CheckingARadioButtonClearsTheOthersOfItsGroup) {
  auto first = Make(BS_AUTORADIOBUTTON | WS_GROUP, 101);
  auto second = Make(BS_AUTORADIOBUTTON, 102);
  auto outside = Make(BS_AUTORADIOBUTTON | WS_GROUP, 103);
  // WS_GROUP starts a group, so first and second form one group and outside forms its own.
  // Checking first last must clear second but leave outside checked.
  for (HWND b : {second->hwnd(), outside->hwnd(), first->hwnd()}) {
    SendMessageW(b, BM_SETCHECK, BST_CHECKED, 0);
    Pump();
  }
  EXPECT_EQ(SendMessageW(first->hwnd(), BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessageW(second->hwnd(), BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessageW(outside->hwnd(), BM_GETCHECK, 0, 0), 1);
}

TEST_F(SkinButtonTest, BlinkingBlanksTheCaptionInTurnsAndStoppingRestoresIt) {
  auto button = Make(BS_PUSHBUTTON, 101, L"GS");
  button->SetBlink(true);
  std::vector<std::wstring> seen;
  for (int tick = 0; tick < 3; ++tick) {
    // Each WM_TIMER is sent directly, so one tick happens per send without waiting on a real
    // timer.
    SendMessageW(button->hwnd(), WM_TIMER, kBlinkTimerId, 0);
    seen.push_back(CaptionOf(*button));
  }
  // The first tick blanks the caption, and the ticks after it alternate.
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"", L"GS", L""}));
  button->SetBlink(false);
  EXPECT_EQ(CaptionOf(*button), L"GS");
  // A tick that was already queued changes nothing now.
  SendMessageW(button->hwnd(), WM_TIMER, kBlinkTimerId, 0);
  EXPECT_EQ(CaptionOf(*button), L"GS");
}

TEST_F(SkinButtonTest, DrawsTheFaceOfEachState) {
  const COLORREF normal = RGB(10, 20, 30), down = RGB(40, 50, 60), over = RGB(70, 80, 90);
  auto full = Make(BS_PUSHBUTTON, 101);
  // full has normal, pressed and hover faces. plain below has no hover face.
  full->SetImages(Solid(normal), Solid(down), Solid(over), nullptr, nullptr, nullptr, 0, 0, 0);
  auto plain = Make(BS_PUSHBUTTON, 102);
  plain->SetImages(Solid(normal), Solid(down), nullptr, nullptr, nullptr, nullptr, 0, 0, 0);

  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, 8, 8);
  HGDIOBJ old = SelectObject(dc, canvas);
  const auto draw = [&](CxSkinButton& button, UINT state) {
    // Fields in DRAWITEMSTRUCT order: control type, control id, item id, action, state, item
    // window, DC, rectangle and item data.
    DRAWITEMSTRUCT item{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(button.hwnd())),
                        0,          ODA_DRAWENTIRE,
                        state,      button.hwnd(),
                        dc,         {0, 0, 8, 8},
                        0};
    // Sent to the host, as Windows sends it to a parent. The face drawn on the canvas is then read
    // at pixel (1, 1), inside the 4 x 4 picture.
    SendMessageW(host.hwnd(), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    return GetPixel(dc, 1, 1);
  };
  EXPECT_EQ(draw(*full, 0), normal);
  EXPECT_EQ(draw(*full, ODS_SELECTED), down);
  // Without a picture of its own, disabled and focused show the normal face.
  EXPECT_EQ(draw(*full, ODS_DISABLED), normal);
  EXPECT_EQ(draw(*full, ODS_FOCUS), normal);

  // The pointer arrives: the hover face, where there is one.
  for (CxSkinButton* b : {full.get(), plain.get()}) SendMessageW(b->hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
  ASSERT_TRUE(full->Model().Hover());
  ASSERT_TRUE(plain->Model().Hover());
  EXPECT_EQ(draw(*full, 0), over);
  // Without a hover face, a hovered button shows its normal face.
  EXPECT_EQ(draw(*plain, 0), normal);
  // The canvas is freed from the DC before it is deleted, then the DCs are released.
  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

}  // namespace
