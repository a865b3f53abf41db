/*
 * Builds the GS window lazily as a modeless dialog owned by the current game window, and forwards
 * GsOpener's move, navigate, show and hide calls to it. The router holds the window's model only
 * while the window exists.
 */
#include "win32/browser/gs_window_host.h"

#include "win32/gamewindow/game_dialog.h"

GsWindowSlot::~GsWindowSlot() {
  Reset();
}

void GsWindowSlot::Reset() {
  // The router lets go of the model before the window that holds it is destroyed.
  m_router.SetGsWindow(nullptr);
  m_gs.reset();
}

bool GsWindowSlot::HasGameWindow() const {
  const CGameDialog* game = m_gameWindow();
  return game != nullptr && game->hwnd() != nullptr;
}

Rect GsWindowSlot::GameWindowRect() const {
  RECT r{};
  if (CGameDialog* game = m_gameWindow()) GetWindowRect(game->hwnd(), &r);
  return {r.left, r.top, r.right, r.bottom};
}

bool GsWindowSlot::CreateGsWindow() {
  m_gs = std::make_unique<CGSSystem>(m_config, m_router, m_gameWindow(), m_gameWindow);
  m_gs->CreateModeless();
  if (m_gs->hwnd() == nullptr) return false;
  m_router.SetGsWindow(&m_gs->Model());
  return true;
}

void GsWindowSlot::MoveGsWindow(const Rect& rect) {
  m_gs->MoveTo(rect);
}

void GsWindowSlot::NavigateGsPage(const std::string& url) {
  m_gs->Navigate(url);
}

void GsWindowSlot::ShowGsWindow() {
  ShowWindow(m_gs->hwnd(), SW_SHOW);
}

void GsWindowSlot::HideGsWindow() {
  if (m_gs && m_gs->hwnd() != nullptr) ShowWindow(m_gs->hwnd(), SW_HIDE);
}
