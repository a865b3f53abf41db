#pragma once

#include <gtk/gtk.h>

#include <string>

// Message boxes of the client: plain text under a caption, modal, kept above other windows.
// A null parent makes a box of its own on the taskbar.

// OK only.
void ShowMessageBox(GtkWindow* parent, const std::string& text, const std::string& caption);

// OK and Cancel, Cancel the default button; true only for OK.
bool AskOkCancel(GtkWindow* parent, const std::string& text, const std::string& caption);

// A start-up failure: OK only, no owner, captioned "启动失败".
void ShowStartupFailure(const char* message);
