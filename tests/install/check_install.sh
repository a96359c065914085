#!/usr/bin/env bash
# `cmake --install` as a player's build would do it, into a temporary prefix:
#   check_install.sh CMAKE BUILD_DIR SOURCE_DIR VERSION WORK
# The prefix holds exactly the binary, the content and the desktop's files; the installed game
# runs a scenario headless from another folder on the installed content, also after the prefix
# is moved; --version, the metainfo and the desktop entry agree and pass their validators; the
# window's class is the entry's StartupWMClass.
set -euo pipefail
cmake="$1" build="$2" source="$3" version="$4" work="$5"
id=org.example.redline_game.Redline
rm -rf "$work" && mkdir -p "$work/elsewhere"
fail() { echo "FAIL: $*"; exit 1; }

# The build's install_manifest.txt lists what a player's own install wrote (the README's way to
# uninstall): this install's list must not take its place.
manifest="$build/install_manifest.txt"
[ -f "$manifest" ] && cp -p "$manifest" "$work/manifest.kept"
cleanup() {
  kill ${xvfb:-} ${game:-} 2>/dev/null || true
  if [ -f "$work/manifest.kept" ]; then mv -f "$work/manifest.kept" "$manifest"; else rm -f "$manifest"; fi
}
trap cleanup EXIT
"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install"; }

# Exactly these files, the content's as they are in the source tree.
{
  printf '%s\n' bin/redline \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/$id.png \
    share/icons/hicolor/scalable/apps/$id.svg \
    share/man/man6/redline.6.gz share/doc/redline/copyright share/doc/redline/changelog.gz
  (cd "$source/content" && find . -type f -printf 'share/redline/content/%P\n')
} | sort >"$work/expected.txt"
(cd "$work/prefix" && find . ! -type d -printf '%P\n') | sort >"$work/installed.txt"
diff -u "$work/expected.txt" "$work/installed.txt" || fail "the installed files differ (- expected, + installed)"
cmp -s "$source/content/CarPrefabs/010_Car.json" "$work/prefix/share/redline/content/CarPrefabs/010_Car.json" ||
  fail "the installed content is not the source tree's"

# The installed game, from another folder, with no content folder given.
cat >"$work/elsewhere/drive.txt" <<'EOF'
expect scene MainGarage
expect int GameStatus 1
expect string CurrentCarID 010
click driveButton
click freeModeButton
wait 10 until scene Freeroam
expect scene Freeroam
input gas 1
wait 3
expect range speed 10 400
EOF
run() {  # PREFIX: the installed game on the script, headless; its output in $work/run.log
  (cd "$work/elsewhere" && env -u REDLINE_CONTENT SDL_AUDIODRIVER=dummy \
    "$1/bin/redline" --headless --data-dir "$work/data" --script drive.txt) >"$work/run.log" 2>&1
}
run "$work/prefix" || { cat "$work/run.log"; fail "the installed game did not run its script"; }
# It is the installed content the game found: without its cars it says so, naming that folder.
mv "$work/prefix/share/redline/content/CarPrefabs" "$work/CarPrefabs"
if run "$work/prefix"; then fail "the game ran without the installed content's cars"; fi
grep -q "$work/prefix/share/redline/content\"\? holds no game content" "$work/run.log" ||
  { cat "$work/run.log"; fail "the game did not look in the installed content"; }
mv "$work/CarPrefabs" "$work/prefix/share/redline/content/CarPrefabs"
# Wherever the prefix is.
mv "$work/prefix" "$work/moved" && rm -rf "$work/data"
run "$work/moved" || { cat "$work/run.log"; fail "the game did not run after its prefix moved"; }
mv "$work/moved" "$work/prefix"

# One version: --version, the metainfo's newest release, the manual page.
[ "$("$work/prefix/bin/redline" --version)" = "redline $version" ] || fail "--version does not say redline $version"
metainfo="$work/prefix/share/metainfo/$id.metainfo.xml"
newest=$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the metainfo's newest release is $newest, not $version"
zcat "$work/prefix/share/man/man6/redline.6.gz" | grep -q "^\.TH REDLINE 6 .*\"Redline $version\"" ||
  fail "the manual page is not of version $version"

# The desktop entry: valid, starts the installed binary by name, shows an installed icon.
desktop="$work/prefix/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = redline ] || fail "Exec is \"$(key Exec)\", not the binary's name alone"
[ "$(key Icon)" = "$id" ] || fail "Icon is \"$(key Icon)\", not $id"
[[ "$(key Categories)" == Game\;* ]] || fail "Categories do not start with Game"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo does not launch $id.desktop"
for size in 48 64 128 256; do
  png="$work/prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  # The PNG header's width and height (big-endian 32-bit words at bytes 16 and 20).
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png")
  [ "$w $h" = "$size $size" ] || fail "$png is ${w}x$h"
done
# Every screenshot the metainfo shows is one the game took (tools/make_screenshots.sh), of the
# size it says.
shots=0
while read -r w h name; do
  png="$source/packaging/linux/screenshots/$name"
  [ -f "$png" ] || fail "the metainfo shows $name, which is not in packaging/linux/screenshots"
  read -r pw ph < <(od -An -tu4 --endian=big -j16 -N8 "$png")
  [ "$pw $ph" = "$w $h" ] || fail "$name is ${pw}x$ph, the metainfo says ${w}x$h"
  shots=$((shots + 1))
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/]*\.png\)</image>.*|\1 \2 \3|p' "$metainfo")
[ "$shots" -ge 3 ] || fail "the metainfo shows $shots screenshots"
grep -q "<svg .*viewBox=" "$work/prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"

# The window's class is what the entry says, so a dock groups the window with it.
class=$(key StartupWMClass)
[ -n "$class" ] || fail "no StartupWMClass"
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  display=""
  for n in $(seq 151 210); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || fail "no free X display"
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  game=""
  for _ in $(seq 50); do DISPLAY="$display" xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  echo "wait 20" >"$work/elsewhere/idle.txt"
  (cd "$work/elsewhere" && unset SDL_VIDEODRIVER && DISPLAY="$display" SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 \
    exec "$work/prefix/bin/redline" --data-dir "$work/data" --script idle.txt) >"$work/window.log" 2>&1 &
  game=$!
  found=""
  for _ in $(seq 300); do
    found=$(DISPLAY="$display" xdotool search --class "^$class\$" 2>/dev/null | head -n 1) || true
    [ -n "$found" ] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$found" ] || { cat "$work/window.log"; fail "no window of class $class"; }
  [ "$(DISPLAY="$display" xdotool getwindowname "$found")" = Redline ] || fail "the $class window is not the game's"
else
  echo "Xvfb or xdotool missing: the window's class was not checked"
fi
echo "install test passed"
