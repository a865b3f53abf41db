/*
 * Builds the client's modal message boxes on one shared runner, which blocks until the box is
 * answered and returns the response.
 */
#include "gtk/common/message_box.h"

#include "core/packed/startup_messages.h"

namespace {

// Test drivers and window managers find the boxes by this role.
constexpr char kMessageRole[] = "message";

// gtk_dialog_run spins its own loop until a button or closing the box ends it; the dialog is
// destroyed before the response is returned.
int RunMessageBox(GtkWindow* parent, const std::string& text, const std::string& caption, GtkButtonsType buttons,
                  int defaultResponse) {
  GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER, buttons, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), caption.c_str());
  gtk_window_set_role(GTK_WINDOW(dialog), kMessageRole);
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  // Only boxes with an owner keep off the taskbar; an ownerless box needs its own entry to be
  // found.
  gtk_window_set_skip_taskbar_hint(GTK_WINDOW(dialog), parent != nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), defaultResponse);
  const int response = gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  return response;
}

}  // namespace

void ShowMessageBox(GtkWindow* parent, const std::string& text, const std::string& caption) {
  RunMessageBox(parent, text, caption, GTK_BUTTONS_OK, GTK_RESPONSE_OK);
}

bool AskOkCancel(GtkWindow* parent, const std::string& text, const std::string& caption) {
  // Closing the box gives a response other than OK, so it counts as Cancel; with Cancel the
  // default response, Enter cancels as well.
  return RunMessageBox(parent, text, caption, GTK_BUTTONS_OK_CANCEL, GTK_RESPONSE_CANCEL) == GTK_RESPONSE_OK;
}

void ShowStartupFailure(const char* message) {
  ShowMessageBox(nullptr, message, kStartupFailureCaption);
}
