#!/usr/bin/env bash
# Garbage in every stored value of every section, and a custom-task file that
# is truncated, binary or cut in the middle of a Shift_JIS character: the
# program starts, uses each reader's default where a value is bad, and closes
# cleanly. Last, a read-only program folder: the tests run as root, whom no
# file mode stops, so the folder and its files are made immutable (chattr +i).
source "$(dirname "$0")/../lib.sh"
: "${DT_TEST_PLUGINS:?}"

garbage=("" "$(printf 'x%.0s' $(seq 3000))" "-" "１２" "0x10" "True False" "99999999999999999999" "ﾃﾞｰﾀ" "-32769")
keys=(
  "Settings FinishAction" "Settings Force" "Settings ScreenSaverOff" "Settings AutoEnd" "Settings RunShutdown"
  "WindowPos frmMain_Left" "WindowPos frmMain_Top"
  "Scandisk RunEnabled" "Scandisk ListIndex" "Scandisk Mode" "Scandisk SelectDrive" "Scandisk AutoRepair" "Scandisk AllHDD"
  "Defrag RunEnabled" "Defrag ListIndex" "Defrag(XP) SelectDrive" "Chkdsk SelectDrive" "Chkdsk AutoRepair"
  "Chkdsk ReCheck" "NortonAntiVirus Path" "NortonAntiVirus PathText" "NortonAntiVirus CommandLine"
  "Defrag(MMC) RunEnabled" "TestValid10.dll RunEnabled" "TestValid10.dll ListIndex")
custom_files=(
  "truncated|$(printf '[1]\r\nUsual=True\r\nRunEnabled=True\r\nListIndex=0\r\nTaskName=途中')"
  "binary|$(head -c 4096 /dev/urandom | tr -d '\000')"
  "half a Shift_JIS character|$(printf '[1]\r\nUsual=True\r\nRunEnabled=True\r\nListIndex=0\r\nTaskName=\x82\r\nCommandLine=cmd.exe /c exit \x83\r\n')"
)

round=0
for custom in "${custom_files[@]}"; do
  what="${custom%%|*}"
  e2e_setup winxp
  mkdir -p "$E2E_DIR/Plugin"
  cp "$DT_TEST_PLUGINS/TestValid10.dll" "$E2E_DIR/Plugin/"
  for key in "${keys[@]}"; do
    set_setting ${key% *} "${key##* }" "${garbage[$(( (round++) % ${#garbage[@]} ))]}"
  done
  set_setting Settings LogFile "$E2E_LOG_WIN"
  printf '%s' "${custom#*|}" > "$E2E_DIR/CustomTask.ini"
  start_program
  check "$what file: the main window appears" driver wait DusktenderMain Dusktender 60000
  check "$what file: the plug-in task is listed" bash -c 'grep -qx "TestValid10" <<<"$1"' _ \
    "$(driver items DusktenderMain Dusktender 101)"
  driver command DusktenderMain Dusktender 211 >/dev/null   # a rescan reads everything again
  check "$what file: still there after a rescan" driver wait DusktenderMain Dusktender 5000
  driver close DusktenderMain Dusktender >/dev/null || true
  check "$what file: the program ends" wait_exit 30
  check "$what file: the finish action is written back as a whole number" \
    bash -c '[[ "$1" =~ ^-?[0-9]+$ ]]' _ "$(get_setting Settings FinishAction)"
  check "$what file: the drive selection is 26 marks" \
    bash -c '[[ "$1" =~ ^[01]{26}$ ]]' _ "$(get_setting Chkdsk SelectDrive)"
done

# A read-only program folder: the program starts with what the files hold,
# writes nothing into the folder, and still keeps its settings in the registry.
e2e_setup winxp
# RunEnabled missing: a writable folder would have it added at start-up.
write_custom_ini "[1]" "Usual=True" "ListIndex=0" "TaskName=読み取り専用" "CommandLine=cmd.exe /c exit"
set_setting Settings FinishAction 2
before="$(cd "$E2E_DIR" && find . -type f | sort; md5sum CustomTask.ini)"
if chattr +i "$E2E_DIR" "$E2E_DIR/CustomTask.ini" "$E2E_DIR/Plugin" 2>/dev/null; then
  trap 'chattr -R -i "$E2E_DIR" 2>/dev/null || true' EXIT
  start_program
  check "read-only folder: the main window appears" driver wait DusktenderMain Dusktender 60000
  check "read-only folder: the custom task is listed from the file" bash -c 'grep -qx "読み取り専用(User)" <<<"$1"' _ \
    "$(driver items DusktenderMain Dusktender 101)"
  driver command DusktenderMain Dusktender 211 >/dev/null   # a rescan writes every slot back
  check "read-only folder: still there after a rescan" driver wait DusktenderMain Dusktender 5000
  driver close DusktenderMain Dusktender >/dev/null || true
  check "read-only folder: the program ends" wait_exit 30
  check "read-only folder: nothing in the folder written or added" \
    equals "$(cd "$E2E_DIR" && find . -type f | sort; md5sum CustomTask.ini)" "$before"
  check "read-only folder: the settings still saved" equals "$(get_setting Settings FinishAction)" "2"
  chattr -R -i "$E2E_DIR"
else
  e2e_skip "read-only folder: this file system cannot make the program folder read-only (chattr +i)"
fi

e2e_finish
