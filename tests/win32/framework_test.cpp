// Our window framework with real windows: the modal loop and its message filter, command
// and message dispatch, modeless and owned dialogs, owner drawing and control events.

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "resource_ids.h"
#include "win32/framework/application.h"
#include "win32/framework/dialog.h"
#include "win32/framework/message_loop.h"
#include "win32/framework/owner_draw_button.h"

namespace {

constexpr UINT kEndMessage = WM_APP + 1;     // ends the dialog with wParam as the result
constexpr UINT kProbeMessage = WM_APP + 2;   // recorded when dispatched
constexpr UINT kHiddenMessage = WM_APP + 3;  // the filter swallows it
// DoModal's result when the safety timer ends a dialog; no test expects this value, so a hang
// shows up as a failed comparison.
constexpr INT_PTR kTimedOut = -99;
constexpr UINT_PTR kSafetyTimer = 77;

// One message and the window it was addressed to; the defaulted == compares both members.
struct Seen {
  HWND window;
  UINT message;
  bool operator==(const Seen&) const = default;
};

// gtest finds this overload through argument-dependent lookup, so a failure prints Seen values
// readably instead of as raw bytes.
void PrintTo(const Seen& seen, std::ostream* out) {
  *out << "message 0x" << std::hex << seen.message << " for window " << seen.window;
}

// A dialog whose set-up and message filter a test supplies, and which records what its
// filter was offered and what its window was handed. It ends itself after a few seconds
// should a test never end it, so that a fault shows as a failure, not a hang.
class TestDialog : public Dialog {
 public:
  using Dialog::CallDefault;
  using Dialog::SetCommandHandler;
  using Dialog::SetControlEventHandler;
  using Dialog::SetMessageHandler;

  // The handlers are registered in the constructor, before DoModal, so messages posted during
  // setUp find them. kHiddenMessage's handler records too, so a filter that fails to swallow it
  // shows up in dispatched.
  TestDialog(int templateId, Window* owner) : Dialog(templateId, owner) {
    SetMessageHandler(kEndMessage, [this](WPARAM result, LPARAM) {
      EndDialog(static_cast<INT_PTR>(result));
      return 0;
    });
    SetMessageHandler(kProbeMessage, [this](WPARAM, LPARAM) {
      dispatched.push_back({hwnd(), kProbeMessage});
      return 0;
    });
    SetMessageHandler(kHiddenMessage, [this](WPARAM, LPARAM) {
      dispatched.push_back({hwnd(), kHiddenMessage});
      return 0;
    });
  }

  // Runs inside OnInitDialog, after the window exists and before the loop starts; messages posted
  // here queue ahead of everything the loop later handles.
  std::function<void()> setUp;
  // Null: the dialog's own filtering.
  std::function<bool(MSG&)> filter;
  // Everything the filter was offered, excluding timer and paint messages; dispatched holds only
  // what reached this dialog's own handlers.
  std::vector<Seen> offered;
  std::vector<Seen> dispatched;

 protected:
  bool OnInitDialog() override {
    // Ends the dialog after 5000 ms; the WM_TIMER handler is added here rather than in the
    // constructor because the timer needs the window.
    SetTimer(hwnd(), kSafetyTimer, 5000, nullptr);
    SetMessageHandler(WM_TIMER, [this](WPARAM id, LPARAM) {
      if (id == kSafetyTimer) EndDialog(kTimedOut);
      return 0;
    });
    if (setUp) setUp();
    return true;
  }

  bool PreTranslateMessage(MSG& message) override {
    // WM_TIMER and WM_PAINT are left out because their arrival depends on timing and drawing, and
    // including them would make the recorded lists differ between runs.
    if (message.message != WM_TIMER && message.message != WM_PAINT) offered.push_back({message.hwnd, message.message});
    // A filter that returns true swallows the message: the first test expects exactly this, since
    // the swallowed messages never reach dispatched.
    return filter ? filter(message) : Dialog::PreTranslateMessage(message);
  }
};

// A button that records how often it was drawn and in which state.
class TestButton : public OwnerDrawButton {
 public:
  std::vector<UINT> drawnIds;

 protected:
  // Returning true reports the item as drawn; filling the rectangle with the stock black brush is
  // enough for a paint to happen.
  bool DrawItem(const DRAWITEMSTRUCT& item) override {
    drawnIds.push_back(item.CtlID);
    FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return true;
  }
};

// A plain child window with no framework object, used to address messages to a child rather than
// to the dialog itself.
HWND MakeStatic(HWND parent) {
  return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

TEST(ModalDialog, OffersEveryMessageToTheFilterBeforeDispatching) {
  TestDialog dialog(IDD_GAME_WINDOW, nullptr);
  HWND window = nullptr;
  HWND child = nullptr;
  dialog.setUp = [&] {
    window = dialog.hwnd();
    child = MakeStatic(window);
    // Posted in this order, and offered in the same order; the end message comes last so that the
    // loop takes the other three first.
    PostMessageW(window, kProbeMessage, 0, 0);
    PostMessageW(window, kHiddenMessage, 0, 0);
    PostMessageW(child, WM_KEYDOWN, 'A', 0);
    PostMessageW(window, kEndMessage, 42, 0);
  };
  // Swallows the hidden message and the child's key, while the probe and end messages go on to
  // dispatch.
  dialog.filter = [](MSG& message) { return message.message == kHiddenMessage || message.message == WM_KEYDOWN; };

  EXPECT_EQ(dialog.DoModal(), 42);
  // The window is destroyed and the object's handle cleared before DoModal returns.
  EXPECT_EQ(dialog.hwnd(), nullptr) << "the run ends with the window destroyed";
  // A message for a child reaches the dialog's filter too, still addressed to the child.
  EXPECT_EQ(dialog.offered,
            (std::vector<Seen>{
                {window, kProbeMessage}, {window, kHiddenMessage}, {child, WM_KEYDOWN}, {window, kEndMessage}}));
  EXPECT_EQ(dialog.dispatched, (std::vector<Seen>{{window, kProbeMessage}})) << "swallowed: not dispatched";
}

TEST(ModalDialog, DialogKeysEndItUnlessTheFilterKeepsThemFromTheDialogManager) {
  struct Case {
    const char* what;
    WPARAM key;
    bool keepFromDialogManager;
    INT_PTR result;
  };
  // With the dialog's own filtering, Escape ends the dialog with IDCANCEL and Enter with IDOK
  // before kEndMessage is reached. When the filter keeps WM_KEYDOWN away, the key does nothing and
  // kEndMessage's 7 becomes the result.
  const Case cases[] = {
      {"Escape", VK_ESCAPE, false, IDCANCEL},
      {"Enter", VK_RETURN, false, IDOK},
      {"Escape kept from the dialog manager", VK_ESCAPE, true, 7},
      {"Enter kept from the dialog manager", VK_RETURN, true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestDialog dialog(IDD_GAME_WINDOW, nullptr);
    dialog.setUp = [&] {
      PostMessageW(dialog.hwnd(), WM_KEYDOWN, c.key, 0);
      PostMessageW(dialog.hwnd(), kEndMessage, 7, 0);
    };
    if (c.keepFromDialogManager) {
      dialog.filter = [&dialog](MSG& message) {
        // Returning false for the key skips the base filter entirely, so the key goes straight to
        // dispatch.
        if (message.message == WM_KEYDOWN) return false;
        // The qualified call runs the base version directly; calling the override here would lead
        // back into this lambda.
        return dialog.Dialog::PreTranslateMessage(message);
      };
    }
    EXPECT_EQ(dialog.DoModal(), c.result);
  }
}

TEST(ModalDialog, CommandsAndMessageResults) {
  TestDialog dialog(IDD_GAME_WINDOW, nullptr);
  std::vector<int> commands;
  LRESULT hitTest = 0;
  std::wstring text;
  // BN_CLICKED is 0, so MAKEWPARAM(500, 0) is also a click. The two clicks and one BN_SETFOCUS
  // posted in setUp therefore give commands {500, 500}.
  dialog.SetCommandHandler(500, [&] { commands.push_back(500); });
  // A handler's result goes straight back to the sender.
  dialog.SetMessageHandler(WM_NCHITTEST, [](WPARAM, LPARAM) -> LRESULT { return HTCAPTION; });
  // A handler may run the default processing first.
  dialog.SetMessageHandler(WM_SETTEXT, [&](WPARAM wParam, LPARAM lParam) {
    // Running the default first sets the window text; lParam then still points at the caller's
    // string, which is copied here.
    const LRESULT result = dialog.CallDefault(WM_SETTEXT, wParam, lParam);
    text = reinterpret_cast<const wchar_t*>(lParam);
    return result;
  });
  dialog.setUp = [&] {
    // SendMessageW returns the handler's result directly, so hitTest receives HTCAPTION during
    // setUp.
    hitTest = SendMessageW(dialog.hwnd(), WM_NCHITTEST, 0, 0);
    SetWindowTextW(dialog.hwnd(), L"游戏");
    PostMessageW(dialog.hwnd(), WM_COMMAND, MAKEWPARAM(500, BN_CLICKED), 0);
    // Not a click: no command.
    PostMessageW(dialog.hwnd(), WM_COMMAND, MAKEWPARAM(500, BN_SETFOCUS), 0);
    PostMessageW(dialog.hwnd(), WM_COMMAND, MAKEWPARAM(500, 0), 0);
    // IDCANCEL has no handler of its own; the run ending with IDCANCEL shows that this command
    // ends the dialog with its own id.
    PostMessageW(dialog.hwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(commands, (std::vector<int>{500, 500}));
  EXPECT_EQ(hitTest, HTCAPTION);
  EXPECT_EQ(text, L"游戏");
}

TEST(ModalDialog, EndedWhileSettingUpDoesNotRun) {
  TestDialog dialog(IDD_GAME_WINDOW, nullptr);
  // Ending inside OnInitDialog makes DoModal return 5 without running its loop, and the window is
  // still destroyed.
  dialog.setUp = [&] { dialog.EndDialog(5); };
  EXPECT_EQ(dialog.DoModal(), 5);
  EXPECT_EQ(dialog.hwnd(), nullptr);
}

TEST(ModalDialog, QuitMessageEndsTheRunAndIsPostedAgain) {
  TestDialog dialog(IDD_GAME_WINDOW, nullptr);
  // WM_QUIT ends the loop with -1 as the result, and the loop posts it again with code 3 so that
  // an outer loop still sees it.
  dialog.setUp = [] { PostQuitMessage(3); };
  EXPECT_EQ(dialog.DoModal(), -1);
  MSG message{};
  // Removes the re-posted WM_QUIT so it cannot end a loop in a later test.
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 3u);
}

TEST(ModelessDialog, OwnedWindowsMessagesGoUpToTheOwnersFilter) {
  TestDialog owner(IDD_GAME_WINDOW, nullptr);
  TestDialog owned(IDD_GS_WINDOW, &owner);
  HWND ownedChild = nullptr;
  bool ownedVisibleAfterEnd = true;
  owner.setUp = [&] {
    // An ASSERT inside the lambda returns only from setUp, not from the test, yet its failure
    // still counts.
    ASSERT_TRUE(owned.CreateModeless());
    ASSERT_EQ(GetWindow(owned.hwnd(), GW_OWNER), owner.hwnd());
    ownedChild = MakeStatic(owned.hwnd());
    PostMessageW(ownedChild, WM_CHAR, 'q', 0);
    PostMessageW(owner.hwnd(), kEndMessage, 1, 0);
  };
  // The owned window passes the key on; its owner swallows it.
  owned.filter = [](MSG&) { return false; };
  owner.filter = [](MSG& message) { return message.message == WM_CHAR; };
  // Ends the owned dialog first and reads its visibility while the window still exists, then ends
  // the owner with the posted result.
  owner.SetMessageHandler(kEndMessage, [&](WPARAM result, LPARAM) {
    // A modeless dialog's end hides it.
    owned.EndDialog(IDOK);
    ownedVisibleAfterEnd = IsWindowVisible(owned.hwnd()) != FALSE;
    owner.EndDialog(static_cast<INT_PTR>(result));
    return 0;
  });

  EXPECT_EQ(owner.DoModal(), 1);
  EXPECT_FALSE(ownedVisibleAfterEnd);
  const auto chars = [](const std::vector<Seen>& seen) {
    std::vector<Seen> found;
    for (const Seen& s : seen) {
      if (s.message == WM_CHAR) found.push_back(s);
    }
    return found;
  };
  // Each filter was offered the character exactly once, still addressed to the owned dialog's
  // child.
  EXPECT_EQ(chars(owned.offered), (std::vector<Seen>{{ownedChild, WM_CHAR}}));
  EXPECT_EQ(chars(owner.offered), (std::vector<Seen>{{ownedChild, WM_CHAR}}));
  // The owned window went with its owner, and its object let go of it.
  EXPECT_EQ(owned.hwnd(), nullptr);
}

TEST(ModelessDialog, DeletingTheObjectDestroysItsWindow) {
  auto dialog = std::make_unique<TestDialog>(IDD_GS_WINDOW, nullptr);
  ASSERT_TRUE(dialog->CreateModeless());
  HWND window = dialog->hwnd();
  // FromHandle maps the handle back to the very object that created the window.
  EXPECT_EQ(Window::FromHandle(window), dialog.get());
  // Destroying the object must also destroy the window, or the handle would outlive its object.
  dialog.reset();
  EXPECT_FALSE(IsWindow(window));
}

TEST(OwnerDrawButton, DrawsItselfAndReportsClicksToItsParent) {
  TestDialog dialog(IDD_GAME_WINDOW, nullptr);
  TestButton button;
  std::vector<UINT> drawn;
  int clicks = 0;
  dialog.SetCommandHandler(185, [&] { ++clicks; });
  dialog.setUp = [&] {
    // The button is asked for with BS_PUSHBUTTON; the next line checks that its button type ends
    // up as BS_OWNERDRAW.
    ASSERT_TRUE(button.Create(L"x", WS_VISIBLE | BS_PUSHBUTTON, RECT{10, 10, 60, 40}, dialog, 185));
    EXPECT_EQ(GetWindowLongPtrW(button.hwnd(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_EQ(Window::FromHandle(button.hwnd()), &button);
    PostMessageW(dialog.hwnd(), kEndMessage, 0, 0);
  };
  // Once the dialog is on screen: a click, and the button painted at once.
  dialog.SetMessageHandler(kEndMessage, [&](WPARAM, LPARAM) {
    SendMessageW(button.hwnd(), BM_CLICK, 0, 0);
    button.drawnIds.clear();
    // RDW_UPDATENOW paints before RedrawWindow returns, so drawnIds is complete when it is copied
    // on the next line.
    RedrawWindow(button.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    drawn = button.drawnIds;
    dialog.EndDialog(0);
    return 0;
  });
  EXPECT_EQ(dialog.DoModal(), 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(drawn, std::vector<UINT>{185});
  // Destroying the dialog also destroyed the button's window and cleared the object's handle.
  EXPECT_EQ(button.hwnd(), nullptr) << "destroyed with its parent";
}

TEST(ControlEvents, RoutedByControlAndDispatchId) {
  TestDialog dialog(IDD_GS_WINDOW, nullptr);
  std::vector<std::pair<int, DISPID>> handled;
  dialog.SetControlEventHandler(150, 259, [&](DISPPARAMS&) { handled.push_back({150, 259}); });
  dialog.SetControlEventHandler(150, 250, [&](DISPPARAMS& parameters) {
    // Records 250 plus the argument count; with cArgs 7 this gives {150, 257}, which shows the
    // parameters reached the handler.
    handled.push_back({150, static_cast<DISPID>(250 + parameters.cArgs)});
  });
  DISPPARAMS none{};
  // DISPPARAMS fields are rgvarg, rgdispidNamedArgs, cArgs, cNamedArgs, so this sets cArgs to 7
  // and leaves the rest empty.
  DISPPARAMS seven{nullptr, nullptr, 7, 0};
  EXPECT_TRUE(dialog.RouteControlEvent(150, 259, none));
  EXPECT_TRUE(dialog.RouteControlEvent(150, 250, seven));
  // A wrong control id and a wrong DISPID each return false, and no handler runs.
  EXPECT_FALSE(dialog.RouteControlEvent(151, 259, none));
  EXPECT_FALSE(dialog.RouteControlEvent(150, 251, none));
  EXPECT_EQ(handled, (std::vector<std::pair<int, DISPID>>{{150, 259}, {150, 257}}));
}

// InitInstance's result decides whether Run enters the message loop; when it does, the WM_QUIT
// posted here ends the loop at once with code 9.
class TestApplication : public Application {
 public:
  bool runLoop = false;
  std::vector<const char*> calls;

 protected:
  bool InitInstance() override {
    calls.push_back("InitInstance");
    if (runLoop) PostQuitMessage(9);
    return runLoop;
  }
  int ExitInstance() override {
    calls.push_back("ExitInstance");
    return Application::ExitInstance();
  }
};

// In both cases ExitInstance runs exactly once after InitInstance. Run returns 0 without the loop
// and the WM_QUIT code with it.
TEST(Application, RunsExitHookAfterStartUpWithOrWithoutALoop) {
  TestApplication once;
  EXPECT_EQ(once.Run(), 0);
  EXPECT_EQ(once.calls, (std::vector<const char*>{"InitInstance", "ExitInstance"}));

  TestApplication looping;
  looping.runLoop = true;
  EXPECT_EQ(looping.Run(), 9) << "the loop's WM_QUIT code";
  EXPECT_EQ(looping.calls, (std::vector<const char*>{"InitInstance", "ExitInstance"}));
}

}  // namespace
