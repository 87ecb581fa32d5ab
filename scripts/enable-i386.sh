#!/usr/bin/env bash
# 32-bit Windows programs run in Wine's 32-bit half, which is 32-bit Linux
# code. Where the kernel cannot run that natively (as on these build
# machines), let qemu-user run it. Nothing to do where it already runs.
set -euo pipefail
probe=/lib/ld-linux.so.2
binfmt=/proc/sys/fs/binfmt_misc
# The oldest qemu that starts a 32-bit Wine process in seconds rather than a
# minute (scripts/install-deps.sh installs it).
qemu_min=10.0
[ -e "$probe" ] || exit 0
if ! grep -qs '^enabled' "$binfmt/qemu-i386" && "$probe" --version >/dev/null 2>&1; then exit 0; fi
running_qemu() {  # the version of the qemu that the kernel starts for 32-bit programs, if any
  QEMU_VERSION=1 "$probe" 2>/dev/null | sed -n 's/^qemu-i386 version \([0-9][0-9.]*\).*/\1/p'
}
new_enough() { [ -n "$1" ] && [ "$(printf '%s\n%s\n' "$qemu_min" "$1" | sort -V | head -1)" = "$qemu_min" ]; }
if ! { grep -qs '^enabled' "$binfmt/qemu-i386" && new_enough "$(running_qemu)"; }; then
  if [ "$(id -u)" != 0 ]; then echo "enable-i386: needs root to register qemu-i386 ($qemu_min or later)" >&2; exit 1; fi
  [ -x /usr/bin/qemu-i386-static ] || { echo "enable-i386: qemu-user-static is missing (scripts/install-deps.sh)" >&2; exit 1; }
  [ -e "$binfmt/register" ] || mount -t binfmt_misc binfmt_misc "$binfmt"
  # An older registration keeps its qemu open (flag F) even after an upgrade.
  [ -e "$binfmt/qemu-i386" ] && echo -1 > "$binfmt/qemu-i386"
  echo ':qemu-i386:M::\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' > "$binfmt/register"
fi
"$probe" --version >/dev/null 2>&1 || { echo "enable-i386: 32-bit code still cannot run" >&2; exit 1; }
running=$(running_qemu)
new_enough "$running" ||
  echo "enable-i386: 32-bit programs run under qemu ${running:-?}, older than $qemu_min: each Wine process takes about a minute to start" >&2

# Wine's server reads and writes a process's memory at the addresses the
# process sees. qemu keeps a 32-bit program's memory at those same host
# addresses only with a guest base of 0 (tests/wine/wine-env.sh asks for it),
# for which it reserves the low 4 GB from vm.mmap_min_addr up: the kernel
# refuses anything below 64 KB whatever that setting says, so a lower setting
# (4096 on these machines) makes the reservation fail. 65536 is Debian's own
# default.
if ! QEMU_GUEST_BASE=0 "$probe" --version >/dev/null 2>&1 &&
   [ "$(cat /proc/sys/vm/mmap_min_addr 2>/dev/null || echo 65536)" -lt 65536 ]; then
  echo 65536 > /proc/sys/vm/mmap_min_addr 2>/dev/null || true
fi
QEMU_GUEST_BASE=0 "$probe" --version >/dev/null 2>&1 ||
  echo "enable-i386: 32-bit programs cannot reach each other's memory here (guest base 0 refused)" >&2
