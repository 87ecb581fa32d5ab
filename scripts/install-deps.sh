#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests and run.sh need.
# Quick when everything is already there.
#   scripts/install-deps.sh          everything
#   scripts/install-deps.sh native   only what the native logic tier needs
#                                    (test.sh builds it while the rest installs)
set -euo pipefail
native=0; [ "${1:-}" = native ] && native=1

need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

native_pkgs=(cmake make g++ doctest-dev xvfb xauth x11-utils)  # x11: the display fallback check
pkgs=(cmake make g++ g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 mingw-w64-tools
      binutils-mingw-w64-i686 binutils-mingw-w64-x86-64  # windres, and windmc for the event messages
      wine64
      wine wine32:i386 xvfb xauth x11-utils fonts-wine
      fonts-ipafont-gothic  # IPAGothic, and IPAPGothic: the screenshots' stand-in for Windows' UI font
      locales fp-utils imagemagick doctest-dev zip
      perl          # the help's pages before chmcmd (cmake/HelpSearchWords.pl, with Encode)
      python3-chm   # reads the help's search index (tests/release/check-chm.sh)
      clang-14 libclang-rt-14-dev)  # libFuzzer with its sanitizers (tests/fuzz)
if ((native)); then pkgs=("${native_pkgs[@]}"); fi
for p in "${pkgs[@]}"; do have "$p" || need+=("$p"); done

# qemu runs 32-bit Wine where the kernel cannot (scripts/enable-i386.sh).
# Bookworm's 7.2 ignores MAP_FIXED_NOREPLACE, so Wine's start-up reservation
# of the 32-bit address space falls apart into some 28000 failing mmap calls,
# each a search of the whole space: about a minute per 32-bit process. The
# backported qemu 10 starts one in under a second.
qemu_min=1:10.0
qemu_suite=bookworm-backports
have_qemu() {
  local v; v=$(dpkg-query -W -f='${Status} ${Version}' qemu-user-static 2>/dev/null) &&
    [[ "$v" == "install ok installed "* ]] && dpkg --compare-versions "${v##* }" ge "$qemu_min"
}
need_backports=()
((native)) || have_qemu || need_backports+=(qemu-user-static)

if ((${#need[@]} + ${#need_backports[@]})); then
  if [ "$(id -u)" != 0 ]; then
    echo "missing packages (run as root to install): ${need[*]} ${need_backports[*]}" >&2
    exit 1
  fi
  if ((!native)) && ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  if ((${#need_backports[@]})) && ! grep -rqs "$qemu_suite" /etc/apt/sources.list /etc/apt/sources.list.d/; then
    printf 'Types: deb\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$qemu_suite" > /etc/apt/sources.list.d/"$qemu_suite".sources
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  if ((${#need[@]})); then apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null; fi
  if ((${#need_backports[@]})); then
    apt-get install -y -qq --no-install-recommends -t "$qemu_suite" "${need_backports[@]}" >/dev/null
  fi
fi

((native)) && exit 0

# Japanese locale: without it Wine silently runs with code page 1252.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi
