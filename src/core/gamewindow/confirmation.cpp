/*
 * Builds the close question from the settings. The caption falls back to the program's base name
 * only when initname's text is empty, and the text is closeMsg even when that is empty.
 */
#include "core/gamewindow/confirmation.h"

#include "core/app/program_base_name.h"
#include "core/packed/field_text.h"

Confirmation CloseConfirmation(const LauncherSettings& settings, std::string_view programPath) {
  std::string caption = FieldText(settings.initname);
  if (caption.empty()) caption = ProgramBaseName(programPath);
  return {std::move(caption), FieldText(settings.closeMsg)};
}
