#!/usr/bin/env bash
# Makes the zip for Windows users: zorv.exe (cross-built with mingw-w64,
# static, nothing else needed beside it), the README and the Windows
# examples (examples/windows), the text files with Windows line ends.
#
#     scripts/package-windows.sh [zip file]     (default build-windows/zorvane-windows.zip)
#
# Uses the Windows build in build-windows, building what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
ensure_packages windows

zip_file=$(realpath -m "${1:-build-windows/zorvane-windows.zip}")
cmake --no-warn-unused-cli -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-windows -j"$(nproc 2>/dev/null || echo 2)" --target zorv

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
top=$staging/zorvane
mkdir -p "$top/examples"
# with_crlf <from> <to>: the file with every line ending in CR LF.
with_crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
cp build-windows/zorv.exe "$top/"
with_crlf README.md "$top/README.txt"
for example in examples/windows/*; do
    with_crlf "$example" "$top/examples/$(basename "$example")"
done
rm -f "$zip_file"
(cd "$staging" && zip -q -r -X "$zip_file" zorvane)
echo "Made $zip_file:"
unzip -l "$zip_file"
