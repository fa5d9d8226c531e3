#!/usr/bin/env bash
# Installs the Debian packages this program needs, only those that are missing.
#   scripts/install-deps.sh          packages to build and run the program
#   scripts/install-deps.sh --test   also the tools the tests and the screenshot script use
# Idempotent. As root it installs straight away. Otherwise it goes through sudo: with a terminal
# plain sudo, which may ask for the password there; without one sudo -n, which never asks.
# When neither can work it names the missing packages and the command to run, and fails.
set -euo pipefail

runtime=(build-essential cmake libgtest-dev libbenchmark-dev qt6-base-dev qt6-qpa-plugins
         fonts-ipafont-gothic libcli11-dev nlohmann-json3-dev
         pybind11-dev python3-dev python3-numpy
         qt6-charts-dev qt6-svg-dev libqt6opengl6-dev qt6-l10n-tools qt6-translations-l10n)
testtools=(poppler-utils cups printer-driver-cups-pdf xvfb xdotool x11-utils imagemagick openbox
           clang libclang-rt-14-dev python3-pytest python3-matplotlib slurm-wlm munge)

wanted=("${runtime[@]}")
if [[ "${1:-}" == "--test" ]]; then
  wanted+=("${testtools[@]}")
fi

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "install-deps: all ${#wanted[@]} packages present"
  exit 0
fi

install_line="apt-get install -y --no-install-recommends ${missing[*]}"
cannot() {
  echo "install-deps: missing packages: ${missing[*]}" >&2
  echo "install-deps: $1; install them as root with:" >&2
  echo "  sudo apt-get update && sudo $install_line" >&2
  exit 1
}

if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif ! command -v sudo >/dev/null 2>&1; then
  cannot "not root and sudo is not installed"
elif [[ -t 0 ]]; then
  sudo=(sudo) # may ask for the password on the terminal
elif sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
else
  cannot "not root, and sudo needs a password but there is no terminal to ask on"
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q ||
  cannot "apt-get update failed"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  "${missing[@]}" </dev/null || cannot "apt-get install failed"
