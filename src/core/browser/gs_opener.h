#pragma once

#include <string>

#include "core/launcher/geometry.h"

// The GS window as the game window reaches it.
class GsWindowOpener {
 public:
  virtual ~GsWindowOpener() = default;
  // Creates the window if needed, places it over the game window and shows it; a positive
  // server number loads that server's GS page.
  virtual void OpenGsWindow(int serverNumber) = 0;
  virtual void HideGsWindow() = 0;
};

// What opening the GS window asks of the platform.
class GsWindowHost {
 public:
  virtual ~GsWindowHost() = default;
  virtual bool HasGameWindow() const = 0;
  // The game window's rectangle on screen.
  virtual Rect GameWindowRect() const = 0;
  // Builds the GS window, hidden; false when there is no window to show afterwards.
  virtual bool CreateGsWindow() = 0;
  virtual void MoveGsWindow(const Rect& rect) = 0;
  virtual void NavigateGsPage(const std::string& url) = 0;  // UTF-8
  virtual void ShowGsWindow() = 0;
  virtual void HideGsWindow() = 0;
};

// Opens the GS window: only while there is a game window, made on the first opening only,
// placed over the game window each time, navigated only for a server number above 0, then
// shown. A window that could not be made is not tried again.
class GsOpener : public GsWindowOpener {
 public:
  // `gsUrl` is the configured GS page address, UTF-8.
  GsOpener(GsWindowHost& host, std::string gsUrl) : host_(host), gsUrl_(std::move(gsUrl)) {}

  void OpenGsWindow(int serverNumber) override;
  void HideGsWindow() override;
  bool Made() const { return made_; }

 private:
  GsWindowHost& host_;
  std::string gsUrl_;
  bool tried_ = false;
  bool made_ = false;
};
