#!/usr/bin/env bash
# Takes the screenshots of docs/ under Wine on the virtual display: the main
# window with a few custom tasks, and the finish-action dialog.
#   scripts/screenshots.sh        (after ./test.sh or a build of build/win64)
set -euo pipefail
source "$(dirname "$0")/e2e-env.sh"

e2e_setup winxp
mapfile -t ini < <(custom_slot 1 "一時ファイルの掃除" "cmd.exe /c exit" 0
                   custom_slot 2 "バックアップ" "cmd.exe /c exit" 1 False
                   custom_slot 3 "ウイルス定義の更新" "cmd.exe /c exit" 2)
write_custom_ini "${ini[@]}"
set_setting WindowPos frmMain_Left 1500
set_setting WindowPos frmMain_Top 1500

shot() {  # shot CLASS TITLE FILE
  local rect
  rect=$(driver rect "$1" "$2")
  read -r x y w h <<<"$rect"
  import -display "$DISPLAY" -window root -crop "${w}x${h}+${x}+${y}" +repage "$3"
  echo "saved $3"
}

start_program
driver wait DusktenderMain Dusktender 60000 >/dev/null
driver select DusktenderMain Dusktender 101 1 >/dev/null
sleep 1
shot DusktenderMain Dusktender "$root/docs/main-window.png"
driver select DusktenderMain Dusktender 101 3 >/dev/null
driver command DusktenderMain Dusktender 103 >/dev/null   # 設定 on the finish row
driver wait DusktenderForm "終了動作の設定" 10000 >/dev/null
sleep 1
shot DusktenderForm "終了動作の設定" "$root/docs/finish-dialog.png"
driver close DusktenderForm "終了動作の設定" >/dev/null
sleep 0.5
driver close DusktenderMain Dusktender >/dev/null
wait_exit 30
