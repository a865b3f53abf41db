# Sourced by wine-run.sh and wine-session.sh: the private, quiet Wine environment of the
# Windows tests, kept inside the build tree. Expects $root, the repository root.
# HOME and the XDG folders point into the build tree too, so that the prefix's desktop
# and documents folders do not link into the real home.
wine_dir="$root/build/wine"
export HOME="$wine_dir/home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_DATA_HOME="$HOME/.local/share"
export WINEPREFIX="$wine_dir/prefix"
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono or Gecko installers, no menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine_loader=/usr/lib/wine/wine64
wine_server=/usr/lib/wine/wineserver
