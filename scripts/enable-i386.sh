#!/usr/bin/env bash
# 32-bit Windows programs run in Wine's 32-bit half, which is 32-bit Linux
# code. Where the kernel cannot run that natively (as on these build
# machines), let qemu-user run it. Nothing to do where it already runs.
set -euo pipefail
probe=/lib/ld-linux.so.2
[ -e "$probe" ] || exit 0
if "$probe" --version >/dev/null 2>&1; then exit 0; fi
if [ "$(id -u)" != 0 ]; then echo "enable-i386: needs root to register qemu-i386" >&2; exit 1; fi
[ -x /usr/bin/qemu-i386-static ] || { echo "enable-i386: qemu-user-static is missing (scripts/install-deps.sh)" >&2; exit 1; }
binfmt=/proc/sys/fs/binfmt_misc
[ -e "$binfmt/register" ] || mount -t binfmt_misc binfmt_misc "$binfmt"
if [ ! -e "$binfmt/qemu-i386" ]; then
  echo ':qemu-i386:M::\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' > "$binfmt/register"
fi
"$probe" --version >/dev/null 2>&1 || { echo "enable-i386: 32-bit code still cannot run" >&2; exit 1; }
