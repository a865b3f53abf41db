#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/gamewindow/game_frame.h"
#include "core/gamewindow/game_window_model.h"
#include "core/packed/launcher_config.h"
#include "gtk/browser/web_browser_ex.h"
#include "gtk/common/tray_icon.h"
#include "gtk/gamewindow/key_event_memory.h"
#include "gtk/launcher/skin_button.h"
#include "gtk/packed/packed_image.h"

class LauncherApp;

// The window the game is played in: undecorated, drawing its own frame, logo and title
// from the style picture's sprites, with a row of title-bar buttons and the game page
// below the band. Its frame behaviour is GameFrame's and everything else it does is
// GameWindowModel's; this class turns GTK events into calls on them and carries out what
// they answer.
class CGameDialog : private GameFrameView, private GameWindowView {
 public:
  CGameDialog(LauncherApp& app, std::string_view gameUrl);
  ~CGameDialog() override;
  CGameDialog(const CGameDialog&) = delete;
  CGameDialog& operator=(const CGameDialog&) = delete;

  // Builds and shows the window and runs the main loop until the window ends.
  void DoModal();
  GtkWindow* window() const { return GTK_WINDOW(window_); }
  GameWindowModel& Model() { return model_; }
  // The window's rectangle on screen.
  Rect ScreenRect() const { return rect_; }
  CxSkinButton* FindButtonByType(int type) const;
  // The first button of `type` shown (the page or the GS window asked for it).
  void ShowButtonOfType(int type);

 private:
  bool CreateContent();
  bool CreateBrowser();
  bool CreateTitleBarButtons(GdkPixbuf* style);
  bool CreateLogo();

  static gboolean OnPageButton(GtkWidget* widget, GdkEventButton* event, CGameDialog* self);
  static gboolean OnKeyRelease(GtkWidget* widget, GdkEventKey* event, CGameDialog* self);
  static gboolean OnWindowState(GtkWidget* widget, GdkEventWindowState* event, CGameDialog* self);
  static gboolean OnFocusIn(GtkWidget* widget, GdkEvent* event, CGameDialog* self);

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
  void PlaceWindow(const Rect& rect, bool show) override;
  void MoveWindow(const Rect& rect) override;
  void HideWindow() override;
  void ShowButton(std::size_t button, bool shown) override;
  void MoveButton(std::size_t button, const Rect& rect) override;
  void ShowLogo(bool shown) override;
  void MovePageArea(const Rect& rect) override;
  void InvalidateWindow() override;
  void RedrawPageArea() override;

  // GameWindowView
  void ShowGameWindow() override;
  void HideGameWindow() override;
  void MinimizeGameWindow() override;
  bool Minimized() const override;
  bool InFront() const override;
  void EndGameWindow() override;
  void AddTrayIcon() override;
  void ShowTrayMenu() override {}  // the desktop shows the icon's menu itself
  void ShowSettingsMenu(const std::vector<SettingsMenuEntry>& entries) override;
  bool Confirm(const Confirmation& question) override;
  void StartFlashing() override;
  void StopFlashing() override;
  void CallPage(const std::string& text) override;
  void SetTitleText(const std::string& text) override { titleText_ = text; }
  void SetButtonLink(int buttonType, std::string_view url) override;
  void SetButtonBlink(int buttonType, bool on) override;
  void RestartProgram() override;
  void ClearCache() override;
  bool ReadAutoStart() override;
  void WriteAutoStart(bool on) override;
  std::string ProgramPath() const override;
  void RequestClientIdentity() override;

  LauncherApp& app_;
  const LauncherConfig& config_;
  std::string gameUrl_;
  GameWindowModel model_;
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
  KeyEventMemory filteredKeys_;
  TrayIcon tray_;
  bool inMainLoop_ = false;
  // Identity requests answer through this: cleared when the window goes, so that a late
  // answer finds no window.
  std::shared_ptr<CGameDialog*> self_;
  // A frame zone being dragged: which, and where the window and the pointer were.
  int sizingHit_ = 0;
  Rect sizingStart_;
  Point sizingPointer_;
  std::optional<GameFrame> frame_;
};
