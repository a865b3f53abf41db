#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

typedef struct _AppIndicator AppIndicator;

// The program's icon in the desktop's notification area. Desktops show such an icon's menu
// on a click, so every action of the icon is an entry of its menu; the first entry also
// answers the secondary (middle) click.
class TrayIcon {
 public:
  struct Entry {
    std::string label;  // UTF-8
    std::function<void()> action;
  };

  TrayIcon() = default;
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Shows the icon with `title` and `entries`, replacing what it showed before.
  void Show(const std::string& title, std::vector<Entry> entries);
  void Remove();
  bool Shown() const { return shown_; }

 private:
  static void OnActivate(GtkMenuItem* item, TrayIcon* self);

  AppIndicator* indicator_ = nullptr;
  GtkWidget* menu_ = nullptr;
  std::vector<Entry> entries_;
  bool shown_ = false;
};
