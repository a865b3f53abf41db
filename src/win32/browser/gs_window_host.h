#pragma once

#include <functional>
#include <memory>

#include "core/browser/gs_opener.h"
#include "core/browser/page_call_router.h"
#include "core/packed/launcher_config.h"
#include "win32/browser/gs_system.h"

class CGameDialog;

// The GS window as GsOpener opens it: made as a modeless dialog owned by the game window,
// and handed to the page-call router once made.
class GsWindowSlot : public GsWindowHost {
 public:
  // `gameWindow` gives the game window while there is one.
  GsWindowSlot(const LauncherConfig& config, PageCallRouter& router, std::function<CGameDialog*()> gameWindow)
      : m_config(config), m_router(router), m_gameWindow(std::move(gameWindow)) {}
  ~GsWindowSlot() override;
  GsWindowSlot(const GsWindowSlot&) = delete;
  GsWindowSlot& operator=(const GsWindowSlot&) = delete;

  // The GS window once made; null before.
  CGSSystem* Get() const { return m_gs.get(); }
  // Takes the window away (with the router's way to it).
  void Reset();

  bool HasGameWindow() const override;
  Rect GameWindowRect() const override;
  bool CreateGsWindow() override;
  void MoveGsWindow(const Rect& rect) override;
  void NavigateGsPage(const std::string& url) override;
  void ShowGsWindow() override;
  void HideGsWindow() override;

 private:
  const LauncherConfig& m_config;
  PageCallRouter& m_router;
  std::function<CGameDialog*()> m_gameWindow;
  std::unique_ptr<CGSSystem> m_gs;
};
