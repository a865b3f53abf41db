// The Linux client: the packed program started as `gameclient [/autorun | URL]`.
#include "gtk/app/launcher_app.h"

int main(int argc, char** argv) {
  static LauncherApp app;
  return app.Run(argc, argv);
}
