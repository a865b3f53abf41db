/*
 * Carries out opening and hiding of the GS window through GsWindowHost. tried_ and made_ persist
 * between calls, so creation is asked for once and later openings only move, navigate and show the
 * window.
 */
#include "core/browser/gs_opener.h"

#include "core/browser/gs_url.h"
#include "core/browser/gs_window_model.h"

void GsOpener::OpenGsWindow(int serverNumber) {
  // This is checked before the attempt, so an opening without a game window does not use up the
  // single creation try.
  if (!host_.HasGameWindow()) return;
  if (!tried_) {
    tried_ = true;
    made_ = host_.CreateGsWindow();
  }
  if (!made_) return;
  host_.MoveGsWindow(GsWindowRect(host_.GameWindowRect()));
  if (serverNumber > 0) host_.NavigateGsPage(GsPageUrl(gsUrl_, serverNumber));
  host_.ShowGsWindow();
}

void GsOpener::HideGsWindow() {
  // Hiding before a window was made does nothing.
  if (made_) host_.HideGsWindow();
}
