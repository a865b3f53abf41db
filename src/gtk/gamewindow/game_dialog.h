#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/web_view.h"
#include "gamewindow/game_frame.h"
#include "gamewindow/input_filter.h"
#include "gamewindow/key_event_memory.h"
#include "gamewindow/page_commands.h"
#include "gamewindow/title_bar_commands.h"
#include "gamewindow/tray_icon.h"
#include "gamewindow/tray_state.h"
#include "launcher/skin_button.h"
#include "packed/launcher_config.h"
#include "packed/packed_image.h"

class LauncherApp;

// The window the game is played in: undecorated, drawing its own frame, logo and title
// from the style picture's sprites, with a row of title-bar buttons and the game page
// below the band. Its frame behaviour is GameFrame's and its commands GameCommandFor's;
// this class turns GTK events into calls on them and carries out what they answer.
class CGameDialog : private GameFrameView, private PageCommandActions {
 public:
  CGameDialog(LauncherApp& app, std::string_view gameUrl);
  ~CGameDialog() override;
  CGameDialog(const CGameDialog&) = delete;
  CGameDialog& operator=(const CGameDialog&) = delete;

  // Builds and shows the window and runs the main loop until the window ends.
  void DoModal();
  GtkWindow* window() const { return GTK_WINDOW(window_); }
  // The window's rectangle on screen.
  Rect ScreenRect() const { return rect_; }
  CxSkinButton* FindButtonByType(int type) const;
  // The first button of `type` shown (the page or the GS window asked for it).
  void ShowButtonOfType(int type);

  // A JsCallClient call of the game page or the GS page.
  void OnJsCallClient(ScriptArguments arguments);
  // Calls the game page's ClientCallJs with the code and, if any, the payload.
  void CallPage(int code, std::optional<std::string_view> payload);

 private:
  bool CreateContent();
  bool CreateBrowser();
  bool CreateTitleBarButtons(GdkPixbuf* style);
  bool CreateLogo();

  void RunCommand(GameCommand command);
  void ShowSettingsMenu();
  bool Confirm();
  void EndDialog();
  void CarryOut(TrayAction action);
  void ConfirmClearCache();
  // Runs the input filter's answer; true when the event is consumed.
  bool CarryOut(const InputDecision& decision, Point screenPoint);
  InputState CurrentInputState() const;
  static gboolean OnPageButton(GtkWidget* widget, GdkEventButton* event, CGameDialog* self);
  static gboolean OnKeyRelease(GtkWidget* widget, GdkEventKey* event, CGameDialog* self);
  static gboolean OnWindowState(GtkWidget* widget, GdkEventWindowState* event, CGameDialog* self);

  // Pointer over the window's own area (the frame, the band, the logo).
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, CGameDialog* self);
  static gboolean OnPress(GtkWidget* widget, GdkEventButton* event, CGameDialog* self);
  static gboolean OnRelease(GtkWidget* widget, GdkEventButton* event, CGameDialog* self);
  static gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, CGameDialog* self);
  static gboolean OnKey(GtkWidget* widget, GdkEventKey* event, CGameDialog* self);
  static gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure* event, CGameDialog* self);
  static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, CGameDialog* self);
  static void OnBossKey(const char* keystring, void* self);
  Point ClientPoint(double xRoot, double yRoot) const;
  void SetCursorForHit(int hit);
  // Moves and sizes the window to `rect`, laying it out when its size changes.
  void SetWindowRect(const Rect& rect);

  // GameFrameView
  Rect WindowRect() const override { return rect_; }
  Rect WorkArea() const override;
  Size ScreenSize() const override;
  void PlaceWindow(const Rect& rect) override;
  void MoveWindow(const Rect& rect) override;
  void HideWindow() override;
  void ShowButton(std::size_t button, bool shown) override;
  void MoveButton(std::size_t button, const Rect& rect) override;
  void ShowLogo(bool shown) override;
  void MovePageArea(const Rect& rect) override;
  void InvalidateWindow() override;
  void RedrawPageArea() override;

  // PageCommandActions
  void EndGame() override { EndDialog(); }
  void RestartProgram() override;
  void ForwardFunctionKeys() override { forwardFunctionKeys_ = true; }
  void SetButtonLink(int buttonType, std::string_view url) override;
  void ShowButton(int buttonType) override { ShowButtonOfType(buttonType); }
  void ApplyServerInfo(std::string_view text) override;
  void SendClientIdentity() override;
  void StartFlashing() override;
  void EnterFullScreen() override;
  void LeaveFullScreen() override;

  LauncherApp& app_;
  const LauncherConfig& config_;
  std::string gameUrl_;
  GtkWidget* window_ = nullptr;
  GtkWidget* layout_ = nullptr;
  std::unique_ptr<CWebBrowserEx> browser_;
  std::vector<Pixbuf> edges_;
  EdgeSizes edgeSizes_;
  std::vector<TitleBarButton> buttonPlan_;
  std::vector<std::unique_ptr<CxSkinButton>> buttons_;
  GtkWidget* logo_ = nullptr;
  std::string titleText_;
  Rect rect_;
  bool autoStart_ = false;
  GameInputFilter filter_;
  KeyEventMemory filteredKeys_;
  TrayState trayState_;
  bool forwardFunctionKeys_ = false;
  std::int32_t serverNumber_ = 0;
  bool ended_ = false;
  TrayIcon tray_;
  // A frame zone being dragged: which, and where the window and the pointer were.
  int sizingHit_ = 0;
  Rect sizingStart_;
  Point sizingPointer_;
  std::optional<GameFrame> frame_;
};
