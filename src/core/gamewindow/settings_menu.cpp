/*
 * Turns menu records into settings-menu entries and places the menu under the settings button.
 */
#include "core/gamewindow/settings_menu.h"

#include "core/packed/field_text.h"
#include "core/ui_ids.h"

std::vector<SettingsMenuEntry> BuildSettingsMenu(std::span<const MenuInfo> menus, std::string_view version,
                                                 bool autoStart) {
  std::vector<SettingsMenuEntry> entries;
  for (const MenuInfo& m : menus) {
    SettingsMenuEntry entry;
    entry.commandId = SettingsMenuCommandId(m.type);
    entry.text = FieldText(m.title);
    // The version is appended straight after the title, with no separator.
    if (m.type == kMenuVersion) entry.text += version;
    // Only an auto-start entry is ever checked, and only while the flag is set.
    entry.checked = m.type == kMenuAutoStart && autoStart;
    entries.push_back(std::move(entry));
  }
  return entries;
}

Point SettingsMenuOrigin(const Rect& settingsButton) {
  // Rectangles are half-open, so bottom is already the first row below the button and the + 1
  // leaves one more row free; a bottom of 30 gives a menu top of 31.
  return {settingsButton.left, settingsButton.bottom + 1};
}
