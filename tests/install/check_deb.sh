#!/usr/bin/env bash
# The Debian package, made as the README says (`cpack -G DEB` on the build):
#   check_deb.sh CPACK BUILD_DIR SOURCE_DIR VERSION WORK
# Its fields and version, dependencies from the linked libraries plus the font and OpenGL, the
# files it holds (the binary in /usr/games) and nothing else, lintian without errors or
# warnings, and the packaged game run from the unpacked files.
set -euo pipefail
cpack="$1" build="$2" source="$3" version="$4" work="$5"
id=org.example.redline_game.Redline
rm -rf "$work" && mkdir -p "$work/elsewhere"
fail() { echo "FAIL: $*"; exit 1; }
for tool in dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

# CPack's install writes the build's install_manifest.txt over what a player's own install wrote
# (the README's way to uninstall): this run's list must not take its place.
manifest="$build/install_manifest.txt"
[ -f "$manifest" ] && cp -p "$manifest" "$work/manifest.kept"
keep_manifest() { if [ -f "$work/manifest.kept" ]; then mv -f "$work/manifest.kept" "$manifest"; else rm -f "$manifest"; fi; }
trap keep_manifest EXIT
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/redline_"$version"_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { ls "$work/out"; fail "not one redline_${version}_*.deb"; }
deb="${debs[0]}"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = redline ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
[ "$(field Section)" = games ] || fail "Section is $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is $(field Architecture)"
depends=$(field Depends)
for package in libc6 'libstdc\+\+6' libsdl2-2.0-0 libsdl2-mixer-2.0-0 'libbullet[0-9.]*' libsqlite3-0 libepoxy0 \
               fonts-dejavu-core libgl1; do
  grep -Eq "(^|, )$package( \(|,|$)" <<<"$depends" || fail "Depends has no $package: $depends"
done

{
  printf '%s\n' games/redline \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/$id.png \
    share/icons/hicolor/scalable/apps/$id.svg \
    share/man/man6/redline.6.gz share/doc/redline/copyright share/doc/redline/changelog.gz
  (cd "$source/content" && find . -type f -printf 'share/redline/content/%P\n')
} | sed 's|^|usr/|' | sort >"$work/expected.txt"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort >"$work/packaged.txt"
diff -u "$work/expected.txt" "$work/packaged.txt" || fail "the packaged files differ (- expected, + packaged)"

lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian"; }

# The packaged game, unpacked, from another folder.
dpkg-deb -x "$deb" "$work/root"
[ "$("$work/root/usr/games/redline" --version)" = "redline $version" ] || fail "--version"
printf '%s\n' "expect scene MainGarage" "expect int GameStatus 1" "click driveButton" "click freeModeButton" \
  "wait 10 until scene Freeroam" >"$work/elsewhere/drive.txt"
(cd "$work/elsewhere" && env -u REDLINE_CONTENT SDL_AUDIODRIVER=dummy \
  "$work/root/usr/games/redline" --headless --data-dir "$work/data" --script drive.txt) >"$work/run.log" 2>&1 ||
  { cat "$work/run.log"; fail "the packaged game did not run its script"; }
echo "package test passed: $(basename "$deb")"
