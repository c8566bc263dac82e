#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, validates the desktop entry and
# the metainfo, checks the installed files, runs the installed executable
# headless, and builds the Debian package and prints its installed size.
# Usage: install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr --strip >/dev/null
root=$tmp/root/usr
id=com.quorbel.plumora

desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" || fail "metainfo"
for size in 16 24 32 48 64 128 256 512; do
  [ -s "$root/share/icons/hicolor/${size}x$size/apps/$id.png" ] || fail "no ${size}px icon"
done
[ -s "$root/share/man/man6/plumora.6.gz" ] || fail "no manual page"
gzip -dc "$root/share/man/man6/plumora.6.gz" | grep -q '^\.SH OPTIONS' || fail "manual page without options"
grep -qx "ExecStart=/usr/bin/plumora --deliver-notifications" "$root/lib/systemd/user/plumora-reminders.service" ||
  fail "the service does not run the installed executable"
[ -s "$root/lib/systemd/user/plumora-reminders.timer" ] || fail "no timer"
# Nothing else is installed.
unexpected=$(cd "$root" && find . -type f | grep -v -E '^\./(bin/plumora|share/applications/|share/metainfo/|share/icons/hicolor/|share/man/man6/plumora\.6\.gz|lib/systemd/user/plumora-reminders\.(service|timer))' || true)
[ -z "$unexpected" ] || fail "unexpected files: $unexpected"

exe=$root/bin/plumora
"$exe" --version | grep -qE '^plumora [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version"
help=$("$exe" --help)
# Every flag and environment variable the README's Running section names is in --help.
running=$(sed -n '/^## Running/,/^## [^R]/p' "$src/README.md")
[ -n "$running" ] || fail "README has no Running section"
for word in $(grep -oE -- '--[a-z][a-z-]+|PLUMORA_[A-Z_]+|SDL_AUDIODRIVER' <<<"$running" | sort -u); do
  grep -qF -- "$word" <<<"$help" || fail "--help does not mention $word"
done

data=$tmp/data
"$exe" --headless --data-dir "$data" --quit-after 3 >"$tmp/run.log" 2>&1 || { cat "$tmp/run.log"; fail "installed run"; }
[ -s "$data/prefs.json" ] || fail "the installed run saved no settings"

(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >/dev/null 2>&1) || fail "cpack"
deb=$(ls "$tmp"/pkg/plumora_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
grep -q libsdl2 <<<"$depends" || fail "package dependencies miss SDL: $depends"
size=$(dpkg-deb -f "$deb" Installed-Size)
echo "package $(basename "$deb"): installed size ${size} KiB, file $(stat -c %s "$deb") bytes"
echo "depends: $depends"
echo "PASS"
