#pragma once

// The GS window as the game window reaches it, through the application object, which
// makes the window on its first opening.
class GsWindowOpener {
 public:
  virtual ~GsWindowOpener() = default;
  // Creates the window if needed, places it over the game window and shows it; a positive
  // server number loads that server's GS page.
  virtual void OpenGsWindow(int serverNumber) = 0;
  virtual void HideGsWindow() = 0;
};
