#pragma once

// A game window of the sample distribution over a fake window that records what the model
// asks of it: the game window model's tests and those of the pieces it drives share it.

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/browser/gs_opener.h"
#include "core/gamewindow/game_window_model.h"
#include "sample_game_window.h"

using Lines = std::vector<std::string>;

template <std::size_t N>
void Put(char (&field)[N], const char* text) {
  std::strncpy(field, text, N - 1);
  field[N - 1] = '\0';
}

// A window that records what the model asks of it, one line per request, and goes where
// the frame tells it as the real one does.
class FakeGameWindow : public GameFrameView, public GameWindowView, public GsWindowHost {
 public:
  Lines done;
  Rect window;
  Rect workArea{0, 0, 1920, 1040};
  Size screen{1920, 1080};
  bool visible = true;
  bool minimized = false;
  bool inFront = true;
  bool answer = true;  // OK to every question
  bool autoStartMark = false;
  std::optional<Rect> pageArea;
  GameFrame* frame = nullptr;

  // GameFrameView
  Rect WindowRect() const override { return window; }
  Rect WorkArea() const override { return workArea; }
  Size ScreenSize() const override { return screen; }
  void PlaceWindow(const Rect& rect, bool show) override {
    if (show) visible = true;
    Resize(rect);
  }
  void MoveWindow(const Rect& rect) override { Resize(rect); }
  void HideWindow() override { visible = false; }
  void ShowButton(std::size_t, bool) override {}
  void MoveButton(std::size_t, const Rect&) override {}
  void ShowLogo(bool) override {}
  void MovePageArea(const Rect& rect) override { pageArea = rect; }
  void InvalidateWindow() override {}
  void RedrawPageArea() override {}

  // GameWindowView
  void ShowGameWindow() override {
    visible = true;
    done.push_back("show");
  }
  void HideGameWindow() override {
    visible = false;
    done.push_back("hide");
  }
  void MinimizeGameWindow() override {
    minimized = true;
    done.push_back("minimise");
  }
  bool Minimized() const override { return minimized; }
  bool InFront() const override { return inFront; }
  void EndGameWindow() override { done.push_back("end"); }
  void AddTrayIcon() override { done.push_back("tray icon"); }
  void ShowTrayMenu() override { done.push_back("tray menu"); }
  void ShowSettingsMenu(const std::vector<SettingsMenuEntry>& entries) override {
    std::string line = "settings menu";
    for (const auto& e : entries) line += " " + std::to_string(e.commandId) + (e.checked ? "*" : "");
    done.push_back(line);
  }
  bool Confirm(const Confirmation& question) override {
    done.push_back("ask " + question.caption + ": " + question.text);
    return answer;
  }
  void StartFlashing() override { done.push_back("flash on"); }
  void StopFlashing() override { done.push_back("flash off"); }
  void CallPage(const std::string& text) override { done.push_back("page " + text); }
  void SetTitleText(const std::string& text) override { done.push_back("title " + text); }
  void SetButtonLink(int type, std::string_view url) override {
    done.push_back("link " + std::to_string(type) + " " + std::string(url));
  }
  void SetButtonBlink(int type, bool on) override {
    done.push_back("blink " + std::to_string(type) + (on ? " on" : " off"));
  }
  void RestartProgram() override { done.push_back("restart"); }
  void ClearCache() override { done.push_back("clear cache"); }
  bool ReadAutoStart() override { return autoStartMark; }
  void WriteAutoStart(bool on) override {
    autoStartMark = on;
    done.push_back(on ? "auto-start on" : "auto-start off");
  }
  std::string ProgramPath() const override { return "C:\\Games\\client.exe"; }
  void RequestClientIdentity() override { done.push_back("identity request"); }

  // GsWindowHost
  bool hasGameWindow = true;
  bool gsMakeable = true;
  bool HasGameWindow() const override { return hasGameWindow; }
  Rect GameWindowRect() const override { return window; }
  bool CreateGsWindow() override {
    done.push_back("gs create");
    return gsMakeable;
  }
  void MoveGsWindow(const Rect& rect) override {
    done.push_back("gs place " + std::to_string(rect.left) + "," + std::to_string(rect.top));
  }
  void NavigateGsPage(const std::string& url) override { done.push_back("gs navigate " + url); }
  void ShowGsWindow() override { done.push_back("gs show"); }
  void HideGsWindow() override { done.push_back("gs hide"); }

  Lines Take() { return std::exchange(done, {}); }

 private:
  void Resize(const Rect& rect) {
    const bool sizeChanged = rect.Width() != window.Width() || rect.Height() != window.Height();
    window = rect;
    if (sizeChanged && frame != nullptr) frame->OnSize();
  }
};

inline LauncherSettings SampleSettings() {
  LauncherSettings s{};
  Put(s.title, "Sample");
  Put(s.closeMsg, "Leave the game?");
  Put(s.initname, "Sample Online");
  Put(s.clearFlashTitle, "Cache");
  Put(s.clearFlashMsg, "Clear it?");
  Put(s.from, "web");
  Put(s.gsurl, "http://127.0.0.1:8000/gs.html?server=%d");
  Put(s.version, "1.0");
  return s;
}

// A game window of the sample distribution, made and opened maximised.
struct Game {
  LauncherSettings settings = SampleSettings();
  std::vector<MenuInfo> menus = SampleMenus();
  FakeGameWindow view;
  GsOpener gs{view, "http://127.0.0.1:8000/gs.html?server=%d"};
  GameFrame frame{view, SampleEdgeSizes(), PlanTitleBarButtons(SampleGameButtons(), SampleGamePics()), {1000, 640}};
  GameWindowModel model{view, settings, menus, gs};

  Game() {
    view.window = view.workArea;
    view.frame = &frame;
    model.Start(frame);
    frame.FinishCreation();
    view.Take();
  }
  void Page(std::vector<ScriptValue> arguments) { model.OnJsCallClient(arguments); }
};
