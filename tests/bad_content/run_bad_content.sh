#!/usr/bin/env bash
# The game on a content folder with one file broken, one case per run:
#   run_bad_content.sh REDLINE CASE WORK
# Every case starts the game on a fresh data folder with the broken content (broken_start.txt):
# it must not crash, must name the file (and where the fault is), and the garage and the map go
# on. Cases that break the stock car then start again on the same data folder with the content
# mended (mended_start.txt): first launch completes then, nothing was stored for good.
set -uo pipefail
redline="$1" case="$2" work="$3"
here="$(cd "$(dirname "$0")" && pwd)"
source_content="$(cd "$here/../../content" && pwd)"
rm -rf "$work" && mkdir -p "$work"
content="$work/content" data="$work/data" log="$work/log.txt"
fail() { echo "FAIL ($case): $*"; echo "--- log:"; cat "$log" 2>/dev/null; exit 1; }
# A copy of the content (hard links where the file system allows; each file to break is
# replaced, never written through).
copy() { cp -rl "$source_content" "$content" 2>/dev/null || { rm -rf "$content"; cp -r "$source_content" "$content"; }; }
copy || exit 2
put() { rm -f "$content/$1"; printf '%s' "$2" >"$content/$1"; }
car=CarPrefabs/010_Car.json
breaks_car=1
case "$case" in
car_not_object) put "$car" '[1]'; named='CarPrefabs/010_Car: a template file must hold one object' ;;
car_not_json) put "$car" $'{\n  "name": "010_Car",\n  "tag": \n}'
  named="010_Car.json is not valid JSON (parse error at line 4, column 1" ;;
car_empty) put "$car" ''; named="010_Car.json is not valid JSON (parse error at line 1, column 1" ;;
car_missing) rm -f "$content/$car"; named='template "CarPrefabs/010_Car" not found' ;;
car_includes_itself)
  put "$car" '{"name": "010_Car", "children": [{"template": "CarPrefabs/010_Car"}, {"template": "CarPrefabs/010_Car"}]}'
  named='CarPrefabs/010_Car: object "010_Car/GameObject", field "template": template "CarPrefabs/010_Car" includes itself' ;;
car_stock_data_wrong)
  put "$car" '{"name": "010_Car", "components": [{"type": "StockCarProperties", "carID": 10}]}'
  named='CarPrefabs/010_Car: object "010_Car", field "carID": expected a car id of three digits' ;;
material_not_json) breaks_car=0; put CarMaterials/trim.json '{"shader": "Lit", "colors": {'
  named="trim.json is not valid JSON (parse error at line 1, column 30" ;;
material_wrong_field) breaks_car=0; put CarMaterials/trim.json '{"shader": "Lit", "colors": {"_Color": "red"}}'
  named='CarMaterials/trim.json: object "trim", field "colors"."_Color": expected a colour' ;;
mesh_wrong_field) breaks_car=0; put CarPrefabs/Meshes/BrakeDisc.json '{"shape": "box", "size": [1, 2]}'
  named='CarPrefabs/Meshes/BrakeDisc.json: object "BrakeDisc", field "size"' ;;
sound_truncated) breaks_car=0
  head -c 40 "$source_content/Audios/Tires/Skid.wav" >"$work/skid.wav" && rm -f "$content/Audios/Tires/Skid.wav" &&
    mv "$work/skid.wav" "$content/Audios/Tires/Skid.wav"
  named="sound $content/Audios/Tires/Skid.wav" ;;
image_not_png) breaks_car=0; put CarMaterials/Textures/car_shadow.png 'not an image'
  named="image $content/CarMaterials/Textures/car_shadow.png could not be read" ;;
*) echo "unknown case $case"; exit 2 ;;
esac

"$redline" --headless --data-dir "$data" --content-dir "$content" --script "$here/broken_start.txt" >"$log" 2>&1
rc=$?
echo "rc=$rc" >>"$log"
[ "$rc" -lt 128 ] || fail "the game crashed (exit $rc)"
grep -qF -- "$named" "$log" || fail "the log names the file and the fault: $named"
[ "$rc" = 0 ] || fail "the garage and the map went on (exit $rc)"
status="$(sqlite3 "$data/save.db" "SELECT value FROM kv WHERE key = 'GameStatus'")"
if [ "$breaks_car" = 1 ]; then
  # Without the stock car's defaults, first launch is not marked done...
  [ "$status" != 1 ] || fail "GameStatus = 1 stored without the car's defaults"
  grep -qF "first launch is not complete" "$log" || fail "the log says first launch is not complete"
  # ... and the next start with the content mended completes it.
  rm -rf "$content" && copy
  "$redline" --headless --data-dir "$data" --content-dir "$content" --script "$here/mended_start.txt" >>"$log" 2>&1 ||
    fail "with the content mended, first launch completes"
else
  # Only a part's look is broken: first launch completed as usual.
  [ "$status" = 1 ] || fail "first launch completes when only a look is broken (GameStatus=$status)"
fi
echo "ok ($case)"
