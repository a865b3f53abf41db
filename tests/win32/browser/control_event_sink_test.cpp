/*
 * Tests ControlEventSink, a dispatch object bound to an event interface, a window handle and a
 * control id. It hands each Invoke to the handler that window registered for that control id and
 * dispatch id. Events with no handler, events for another id, and events after the window is
 * destroyed all return S_OK and are dropped. Missing parameters return E_INVALIDARG.
 */
#include "win32/framework/control_event_sink.h"

#include <exdisp.h>
#include <exdispid.h>
#include <gtest/gtest.h>

#include <vector>

#include "win32/framework/window.h"

namespace {

constexpr int kControlId = 150;

// A plain window of ours recording the events its table routes to it.
class EventWindow : public Window {
 public:
  EventWindow() {
    // A hidden STATIC popup is enough to give the test a window with its own event table.
    Attach(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    SetControlEventHandler(kControlId, DISPID_BEFORENAVIGATE2,
                           [this](DISPPARAMS& event) { argumentCounts.push_back(event.cArgs); });
  }

  std::vector<UINT> argumentCounts;
};

HRESULT Send(IDispatch& sink, DISPID id, DISPPARAMS* event) {
  return sink.Invoke(id, IID_NULL, 0, DISPATCH_METHOD, event, nullptr, nullptr, nullptr);
}

TEST(ControlEventSink, HandsEventsToTheOwnersTableUnderTheControlsId) {
  EventWindow window;
  ASSERT_NE(window.hwnd(), nullptr);
  // Each sink starts with one reference, which the test releases at the end.
  auto* sink = new ControlEventSink(DIID_DWebBrowserEvents2, window.hwnd(), kControlId);
  auto* otherControl = new ControlEventSink(DIID_DWebBrowserEvents2, window.hwnd(), kControlId + 1);

  VARIANT arguments[7]{};
  DISPPARAMS event{arguments, nullptr, 7, 0};
  EXPECT_EQ(Send(*sink, DISPID_BEFORENAVIGATE2, &event), S_OK);
  // Events the window has no handler for are no error to the control.
  EXPECT_EQ(Send(*sink, DISPID_DOCUMENTCOMPLETE, &event), S_OK);
  EXPECT_EQ(Send(*otherControl, DISPID_BEFORENAVIGATE2, &event), S_OK);
  EXPECT_EQ(Send(*sink, DISPID_BEFORENAVIGATE2, nullptr), E_INVALIDARG);
  // Only the first send reached the handler. The other event id, the other control id and the null
  // parameters did not.
  EXPECT_EQ(window.argumentCounts, std::vector<UINT>{7});

  // Once the window is gone, events are dropped.
  DestroyWindow(window.hwnd());
  EXPECT_EQ(Send(*sink, DISPID_BEFORENAVIGATE2, &event), S_OK);
  EXPECT_EQ(window.argumentCounts.size(), 1u);

  void* face = nullptr;
  EXPECT_EQ(sink->QueryInterface(DIID_DWebBrowserEvents2, &face), S_OK);
  // The sink answers its event interface with its IDispatch face. That answer adds the reference
  // that the first of the Release calls below gives back.
  EXPECT_EQ(face, static_cast<IDispatch*>(sink));
  sink->Release();
  sink->Release();
  otherControl->Release();
}

}  // namespace
