#!/usr/bin/env bash
# scripts/check-levels on a copy of the sources: the tree as it is passes; each
# planted include or listing against the levels, and each planted cast of text
# to wchar_t*, fails, naming the file and line.
set -euo pipefail
source_root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fresh_copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  cp -r "$source_root/src" "$work/tree/src"
}

# Plants line $3 into file $2 (relative to src/OxaMain) at line $1.
plant() {
  sed -i "$1i $3" "$work/tree/src/OxaMain/$2"
}

failures=0
expect() {  # name, expected exit (0/1), text the output must hold
  local name=$1 want=$2 text=$3 out rc=0
  out=$("$source_root/scripts/check-levels" "$work/tree" 2>&1) || rc=$?
  if [ "$rc" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAILED $name: exit $rc, output:"; echo "$out"
    failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}

fresh_copy
expect "the tree as it is" 0 "no upward include"

fresh_copy
plant 3 client/ClientHost.cpp '#include "shell/MVMainDlg.h"'
expect "client reaches up into the shell" 1 "src/OxaMain/client/ClientHost.cpp:3: client (level 0) includes shell/MVMainDlg.h"

fresh_copy
plant 2 client/ClientHost.h '#include <host/MainHost.h>'
expect "an angle-bracket include counts too" 1 "src/OxaMain/client/ClientHost.h:2: client (level 0) includes host/MainHost.h"

fresh_copy
plant 3 settings/SystemInfo.cpp '#include "print/PrintDlg.h"'
expect "a room at the same level" 1 "src/OxaMain/settings/SystemInfo.cpp:3: settings (level 3) includes print/PrintDlg.h"

fresh_copy
mkdir "$work/tree/src/OxaMain/unlisted"
expect "a room without a level" 1 "room unlisted has no oxa_room line"

fresh_copy
sed -i 's/^oxa_room(framework 2 host)/oxa_room(framework 2 host settings)/' "$work/tree/src/OxaMain/CMakeLists.txt"
expect "a room linking one above it" 1 "room framework (level 2) links settings (level 3)"

fresh_copy
plant 89 products/ProdUnitDlg.cpp '    const long n = std::wcstol(reinterpret_cast<const wchar_t*>(text.GetString()), nullptr, 10);'
expect "a cast of UTF-16 text to const wchar_t*" 1 "src/OxaMain/products/ProdUnitDlg.cpp:89: a cast to wchar_t*"

fresh_copy
sed -i "3i size_t n = wcslen((wchar_t *)buffer);" "$work/tree/src/platform/text/CRuntime.cpp"
expect "a C cast to wchar_t* outside the program's rooms" 1 "src/platform/text/CRuntime.cpp:3: a cast to wchar_t*"

fresh_copy
plant 3 client/ClientHost.cpp '// once read as (wchar_t*) text'
expect "a cast named in a comment is no cast" 0 "no cast to wchar_t*"

[ "$failures" -eq 0 ]
