#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program: builds the Debian package, installs the build into a temporary root
# (DESTDIR) and unpacks the package beside it, checks the installed tree (the program folder,
# the command, the desktop entry and metainfo through their validators, the icon, the manual
# page, the package's dependencies), then starts the installed program offscreen on the
# small sample disc until its main window is shown.
# usage: test_install.sh <build folder> <sample-disc writer>
set -euo pipefail
build=$1
sampledisc=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >/dev/null)
debs=("$work"/pkg/kestrana-gallerion_*.deb)
[ -f "${debs[0]}" ] || fail "no package built"
deb=${debs[0]}
dpkg-deb -x "$deb" "$work/unpacked"

# The package holds exactly what the installation does.
diff <(cd "$work/root" && find . | sort) <(cd "$work/unpacked" && find . | sort) \
  || fail "package and installation differ"

usr="$work/root/usr"
prog="$usr/lib/kestrana-gallerion"
[ -x "$prog/kestrana-gallerion" ] || fail "no executable in the program folder"
[ -x "$prog/Kestrana2001.scr" ] || fail "no screen-saver program in the program folder"
for f in passby.wav Kestrana2001.html graphics/C5EMBLEM.jpg; do
  [ -s "$prog/$f" ] || fail "program folder lacks $f"
done
[ -L "$usr/bin/kestrana-gallerion" ] || fail "the command is not a link"
[ "$(readlink -f "$usr/bin/kestrana-gallerion")" = "$(readlink -f "$prog/kestrana-gallerion")" ] \
  || fail "the command does not lead to the program folder"

desktop="$usr/share/applications/kestrana-gallerion.desktop"
desktop-file-validate "$desktop" || fail "desktop entry rejected"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -s "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon named $icon"
metainfo=("$usr"/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "${metainfo[@]}" || fail "metainfo rejected"
[ -s "$usr/share/man/man1/kestrana-gallerion.1" ] || fail "no manual page"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
echo "Installed-Size: $(dpkg-deb -f "$deb" Installed-Size) KiB, package $(stat -c %s "$deb") bytes"
for p in libqt6widgets6 libmpv2 libsqlite3-0 qt6-qpa-plugins fonts-wine; do
  grep -q "$p" <<<"$depends" || fail "the package does not depend on $p"
done

# The installed program, started through its command, on the small sample disc.
QT_QPA_PLATFORM=offscreen "$sampledisc" --small "$work/disc" >/dev/null
mkdir -p "$work/home"
out=$(HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
  XDG_RUNTIME_DIR="$work/home" QT_QPA_PLATFORM=offscreen KESTRANA_DRIVES="E=$work/disc" \
  KESTRANA_EXIT_WHEN_SHOWN=1 timeout 60 "$usr/bin/kestrana-gallerion" 2>"$work/stderr") \
  || { cat "$work/stderr" >&2; fail "the installed program did not start"; }
grep -qx "main window shown" <<<"$out" || { cat "$work/stderr" >&2; fail "no main window"; }
echo "installed program started"
