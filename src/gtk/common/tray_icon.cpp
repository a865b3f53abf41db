/*
 * Shows the program's tray icon through an application indicator, with a menu built from the
 * entries given to Show.
 */
#include "gtk/common/tray_icon.h"

#include <libayatana-appindicator/app-indicator.h>

namespace {

constexpr char kIndicatorId[] = "gameclient";
constexpr char kIconName[] = "applications-games";

}  // namespace

TrayIcon::~TrayIcon() {
  Remove();
  if (indicator_ != nullptr) g_object_unref(indicator_);
}

void TrayIcon::Show(const std::string& title, std::vector<Entry> entries) {
  if (indicator_ == nullptr) {
    // The indicator is made on the first Show and reused by later ones; Remove only hides it.
    indicator_ = app_indicator_new(kIndicatorId, kIconName, APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
  }
  entries_ = std::move(entries);
  // Each Show builds a fresh menu; the indicator is handed the new one in place of the previous.
  GtkWidget* menu = gtk_menu_new();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    GtkWidget* item = gtk_menu_item_new_with_label(entries_[i].label.c_str());
    // The entry's index rides on the item, so one static handler serves every item.
    g_object_set_data(G_OBJECT(item), "entry", GSIZE_TO_POINTER(i));
    g_signal_connect(item, "activate", G_CALLBACK(OnActivate), this);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    if (i == 0) app_indicator_set_secondary_activate_target(indicator_, item);
  }
  gtk_widget_show_all(menu);
  app_indicator_set_menu(indicator_, GTK_MENU(menu));
  menu_ = menu;
  app_indicator_set_title(indicator_, title.c_str());
  app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_ACTIVE);
  shown_ = true;
}

void TrayIcon::Remove() {
  // Passive status hides the icon while keeping the indicator and its menu for a later Show.
  if (indicator_ != nullptr) app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_PASSIVE);
  shown_ = false;
}

void TrayIcon::OnActivate(GtkMenuItem* item, TrayIcon* self) {
  const std::size_t index = GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(item), "entry"));
  // The action may replace the menu; it works on its own copy.
  if (index < self->entries_.size()) {
    // An action may call Show, replacing entries_ and destroying the stored function while it
    // runs; the copy keeps it alive.
    const std::function<void()> action = self->entries_[index].action;
    if (action) action();
  }
}
