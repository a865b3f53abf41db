#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/gamewindow/confirmation.h"
#include "core/launcher/geometry.h"
#include "core/launcher/launcher_controls.h"
#include "core/launcher/launcher_keys.h"
#include "core/packed/config_records.h"
#include "core/tray_pointer_event.h"

// Whose navigation a page control reports. Only a navigation known to be its top-level
// document's hands over the game address: a frame's (an advertisement or other embedded
// content of the page) never does, nor a new window's, nor one the page engine cannot
// attribute.
enum class PageNavigation { kTopDocument, kOther };

// What the launcher asks of its two windows (the picture and the control window laid
// over it, acting as one).
class LauncherView {
 public:
  virtual ~LauncherView() = default;
  // Starts the background check for a newer program; false when it cannot be started.
  virtual bool StartUpdateWorker() = 0;
  virtual void SetTitle(const std::string& title) = 0;  // UTF-8
  // Makes a link button with the link's images, link and type; false when an image is
  // missing or the button cannot be made.
  virtual bool CreateLinkButton(const LauncherControl& control) = 0;
  // Makes a hidden page control over `control.pageRect` and starts loading its page; false
  // when it cannot be made.
  virtual bool CreatePageControl(const LauncherControl& control) = 0;
  virtual void ShowPageControls() = 0;
  // Hands the game address to the application.
  virtual void SetGameUrl(const std::string& url) = 0;
  // Ends both windows.
  virtual void Close() = 0;
  virtual void Minimize() = 0;
  virtual void Hide() = 0;
  virtual void Show() = 0;
  // Asks OK or Cancel; true for OK.
  virtual bool Confirm(const Confirmation& question) = 0;
  virtual void AddTrayIcon() = 0;
  virtual void RemoveTrayIcon() = 0;
  // The tray icon's menu: one entry, `exitTitle` (UTF-8), whose choice is the exit command.
  virtual void ShowTrayMenu(const std::string& exitTitle) = 0;
};

// The launcher: the window shown while no game address is known. It makes a button for
// each link and a page area, waits for its page to hand over the game address, and
// minimises, closes, or sits in the notification area when started at logon.
class LauncherModel {
 public:
  // `programPath` is the program's own file, UTF-8: the close question's caption may come
  // from it. `autoRun`: start hidden with a tray icon.
  LauncherModel(LauncherView& view, const LauncherSettings& settings, std::string gameheader,
                std::span<const LinkInfo> links, std::string programPath, bool autoRun);

  // The control window's set-up: starts the update check, sets the title and makes the
  // controls in record order. Stops at the first control that cannot be made (the earlier
  // ones stay); false then, or when the update check cannot start (nothing is made).
  bool Build();

  // Events of page controls. Only the first page control's events count.
  void OnDocumentComplete(int controlId);
  // A navigation of the page is about to happen, or its top-level document's load ran into
  // its answer or its failure: hands over the game address when it carries the marker.
  void OnBeforeNavigate(int controlId, const std::string& url, PageNavigation source);

  // Commands of the control window: minimise, close (after asking) and the tray menu's exit.
  void OnCommand(int commandId);

  // The window is about to be shown. True when the show must not happen: started at
  // logon, the launcher stays hidden. The control window's show also puts the icon in
  // the tray and hides both windows.
  bool OnControlWindowShowing();
  bool OnTranslucentWindowShowing() const { return autoRun_; }

  // The tray icon's callback; the answer is the callback's result.
  int OnTrayNotify(int iconId, TrayPointerEvent event);

  // The launcher is going away: its tray icon must not outlive it.
  void OnDestroy();

  // The area painted in the placeholder colour while the page is not shown yet, when
  // there is one.
  std::optional<Rect> PlaceholderRect() const;

  bool AutoRun() const { return autoRun_; }
  bool PageShown() const { return pageShown_; }
  const std::vector<LauncherControl>& Controls() const { return controls_; }

 private:
  LauncherView& view_;
  const LauncherSettings& settings_;
  std::string gameheader_;
  std::vector<LauncherControl> controls_;
  std::string programPath_;
  bool autoRun_;
  int docCompleteCount_ = 0;
  Rect pageRect_;
  bool pageShown_ = false;
  // The game address was handed over and the windows are closing: later navigations of
  // the page must not hand over another.
  bool captured_ = false;
};

// The page area's colour until its page is shown: RGB(38, 31, 25) as 0x00BBGGRR.
inline constexpr unsigned kPagePlaceholderColor = 0x00191F26;
