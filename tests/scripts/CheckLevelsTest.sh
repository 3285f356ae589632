#!/usr/bin/env bash
# scripts/check-levels on a copy of the program's rooms: the tree as it is
# passes; each planted include or listing against the levels fails, naming the
# file and line.
set -euo pipefail
source_root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fresh_copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/src"
  cp -r "$source_root/src/OxaMain" "$work/tree/src/OxaMain"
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
plant 3 settings/SystemInfo.cpp '#include "products/ProdUnitDlg.h"'
expect "a room at the same level" 1 "src/OxaMain/settings/SystemInfo.cpp:3: settings (level 3) includes products/ProdUnitDlg.h"

fresh_copy
mkdir "$work/tree/src/OxaMain/partners"
expect "a room without a level" 1 "room partners has no oxa_room line"

fresh_copy
sed -i 's/^oxa_room(framework 2 host)/oxa_room(framework 2 host settings)/' "$work/tree/src/OxaMain/CMakeLists.txt"
expect "a room linking one above it" 1 "room framework (level 2) links settings (level 3)"

[ "$failures" -eq 0 ]
