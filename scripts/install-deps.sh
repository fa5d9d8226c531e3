#!/usr/bin/env bash
# Installs the Debian packages this program needs, only those that are missing.
#   scripts/install-deps.sh          packages to build and run the program
#   scripts/install-deps.sh --test   also the tools the tests and the screenshot script use
# Idempotent, never asks a question, works as root or through sudo.
set -euo pipefail

runtime=(build-essential cmake libgtest-dev libbenchmark-dev qt6-base-dev qt6-qpa-plugins
         fonts-ipafont-gothic libcli11-dev nlohmann-json3-dev
         pybind11-dev python3-dev python3-numpy)
testtools=(poppler-utils cups printer-driver-cups-pdf xvfb xdotool x11-utils imagemagick
           clang libclang-rt-14-dev python3-pytest python3-matplotlib)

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

if [[ $(id -u) -eq 0 ]]; then
  sudo=()
else
  sudo=(sudo -n)
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
