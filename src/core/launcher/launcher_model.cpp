/*
 * Drives the launcher through LauncherView: Build makes the title and controls, then the view's
 * events arrive as the On calls. Only the first page control's events count. Its first completed
 * document reveals the page controls and ends the placeholder. Its first top-level navigation that
 * yields a game address hands the address over and closes both windows. Build must run first,
 * since it sets pageRect_ for PlaceholderRect.
 */
#include "core/launcher/launcher_model.h"

#include "core/launcher/game_url_capture.h"
#include "core/packed/field_text.h"
#include "core/ui_ids.h"

LauncherModel::LauncherModel(LauncherView& view, const LauncherSettings& settings, std::string gameheader,
                             std::span<const LinkInfo> links, std::string programPath, bool autoRun)
    : view_(view),
      settings_(settings),
      gameheader_(std::move(gameheader)),
      controls_(PlanLauncherControls(links)),
      programPath_(std::move(programPath)),
      autoRun_(autoRun) {}

bool LauncherModel::Build() {
  // Reset so that the next completed document of the first page control counts as the first.
  docCompleteCount_ = 0;
  if (!view_.StartUpdateWorker()) return false;
  view_.SetTitle(FieldText(settings_.title));
  for (const LauncherControl& control : controls_) {
    if (control.kind == LauncherControl::Kind::kLinkButton) {
      if (!view_.CreateLinkButton(control)) return false;
    } else {
      if (!view_.CreatePageControl(control)) return false;
      // With several page controls, only the last one's area is kept as the placeholder area.
      pageRect_ = control.pageRect;
    }
  }
  return true;
}

void LauncherModel::OnDocumentComplete(int controlId) {
  if (controlId != kLauncherFirstPageControlId) return;
  // Whichever document completes first, the blank one included, ends the placeholder.
  if (++docCompleteCount_ != 1) return;
  pageShown_ = true;
  view_.ShowPageControls();
}

void LauncherModel::OnBeforeNavigate(int controlId, const std::string& url, PageNavigation source) {
  if (controlId != kLauncherFirstPageControlId || captured_ || source != PageNavigation::kTopDocument) return;
  std::optional<std::string> gameUrl = CaptureGameUrl(url, gameheader_);
  if (!gameUrl) return;
  captured_ = true;
  view_.SetGameUrl(*gameUrl);
  view_.Close();
}

void LauncherModel::OnCommand(int commandId) {
  switch (commandId) {
    case kLauncherMinimizeCommand: view_.Minimize(); break;
    case kLauncherCloseCommand:
      // The windows close only when the user answers OK; Cancel leaves them open.
      if (view_.Confirm(CloseConfirmation(settings_, programPath_))) view_.Close();
      break;
    case kTrayExitCommand: view_.Close(); break;
    default: break;
  }
}

bool LauncherModel::OnControlWindowShowing() {
  if (!autoRun_) return false;
  view_.AddTrayIcon();
  view_.Hide();
  return true;
}

int LauncherModel::OnTrayNotify(int iconId, TrayPointerEvent event) {
  if (iconId != kTrayIconId) return 1;
  switch (event) {
    case TrayPointerEvent::kLeftUp:
    case TrayPointerEvent::kLeftDoubleClick:
      // Clearing autoRun_ also makes OnTranslucentWindowShowing allow later shows.
      autoRun_ = false;
      view_.Show();
      view_.RemoveTrayIcon();
      break;
    case TrayPointerEvent::kRightUp: view_.ShowTrayMenu(FieldText(settings_.notifyCloseTitle)); break;
    case TrayPointerEvent::kOther: break;
  }
  return 0;
}

void LauncherModel::OnDestroy() {
  view_.RemoveTrayIcon();
}

std::optional<Rect> LauncherModel::PlaceholderRect() const {
  // No area once the page is shown, or when the stored page area has no width or no height.
  if (pageShown_ || pageRect_.Width() <= 0 || pageRect_.Height() <= 0) return std::nullopt;
  return pageRect_;
}
