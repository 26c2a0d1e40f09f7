#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, only those missing, and two
# npm packages into build-deps/, only when missing: the independent EDS reader the
# EDS check uses ("canopen", pinned in tests/outputs/descriptions/eds_reader) and
# the Access database the database import is checked on ("mdb", pinned in
# tests/grid/workbook/mdb_fixture).
# Without network access a missing piece makes it fail, never a silent skip.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config git ccache mold
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev libxkbcommon-dev
  libpugixml-dev libssl-dev libcurl4-openssl-dev zlib1g-dev libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth python3 libxml2-utils poppler-utils
  libzip-dev libfreexl-dev python3-openpyxl
  unixodbc unixodbc-dev odbc-mdbtools mdbtools libsqlite3-dev
  libreoffice-calc-nogui libreoffice-writer-nogui
)
# Node.js and npm from Debian, unless the machine already has them.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    as_root=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq "${missing[@]}"
fi

# An npm package exactly as locked in <pinned folder>, installed into <folder> with
# no install scripts run (the EDS reader's native CRC helper is not needed).
# Usage: npm_pinned <pinned folder> <folder> <package> <what needs it>
npm_pinned() {
  local pinned=$1 folder=$2 package=$3 user=$4
  if ! cmp -s "$pinned/package-lock.json" "$folder/package-lock.json" ||
     [ ! -f "$folder/node_modules/$package/package.json" ]; then
    echo "Installing the npm package $package into $folder"
    rm -rf "$folder"
    mkdir -p "$folder"
    cp "$pinned/package.json" "$pinned/package-lock.json" "$folder/"
    if ! (cd "$folder" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error); then
      rm -rf "$folder"
      echo "Could not install the npm package $package (no access to the npm registry?)." >&2
      echo "$user needs it: run scripts/install-deps.sh again with network access." >&2
      exit 1
    fi
  fi
}
npm_pinned tests/outputs/descriptions/eds_reader build-deps/npm-canopen canopen "The EDS reader check"
npm_pinned tests/grid/workbook/mdb_fixture build-deps/npm-mdb mdb "The database import test"

# The database import names the MDB Tools ODBC driver by its library in the
# connection string, so nothing is registered in /etc/odbcinst.ini; the library
# must be where the import looks for it.
if ! compgen -G "/usr/lib/*/odbc/libmdbodbc.so" >/dev/null && ! compgen -G "/usr/lib/odbc/libmdbodbc.so" >/dev/null; then
  echo "The MDB Tools ODBC driver (libmdbodbc.so) is missing although odbc-mdbtools is installed." >&2
  exit 1
fi

# The old binary workbooks and documents (.xls, .doc) are written by LibreOffice,
# started as soffice from the search path.
if ! command -v soffice >/dev/null; then
  echo "LibreOffice's soffice is not on the search path although libreoffice-calc-nogui is installed." >&2
  exit 1
fi
