#!/usr/bin/env bash
# scripts/run's check for another copy of the program: the lock folder the layer
# would choose, a lock held by a running copy (and only then), and the text that
# names the cause and the way to run beside it.
set -euo pipefail
source_root=$1
source "$source_root/scripts/lib/running-copy.sh"
work=$(mktemp -d)
holder=""
cleanup() {
  if [ -n "$holder" ]; then kill "$holder" 2>/dev/null || true; wait "$holder" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
check() {  # name, then the command that must succeed
  local name=$1; shift
  if "$@"; then echo "ok $name"; else echo "FAILED $name"; failures=$((failures + 1)); fi
}

mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
check "a private runtime folder holds the lock folder" test "$(oxa_lock_folder)" = "$work/run/oxa-names"
mkdir -m 777 "$work/open"
check "an open runtime folder is passed over" \
  test "$(XDG_RUNTIME_DIR="$work/open" oxa_lock_folder)" = "/tmp/oxa-names-$(id -u)"
check "a relative runtime folder is passed over" \
  test "$(XDG_RUNTIME_DIR=run oxa_lock_folder)" = "/tmp/oxa-names-$(id -u)"

mkdir -m 700 "$work/run/oxa-names"
lock="$work/run/oxa-names/QOR_OXAMain.lock"
check "no lock file: no copy runs" bash -c "! (source '$source_root/scripts/lib/running-copy.sh'; oxa_copy_running)"
: > "$lock"
check "a lock no one holds: no copy runs" bash -c "! (source '$source_root/scripts/lib/running-copy.sh'; oxa_copy_running)"

# A running copy holds its lock shared, as the program's named mutex does.
# One process that holds it: its end lets the lock go.
( exec 9<"$lock"; flock -s 9; exec sleep 60 ) &
holder=$!
held=0
for _ in $(seq 100); do
  if oxa_copy_running; then held=1; break; fi
  sleep 0.1
done
check "a held lock is a running copy" test "$held" -eq 1
text=$(oxa_explain_running_copy --shot 2>&1)
check "the text names the lock" grep -qF "$lock" <<<"$text"
check "the text names the program's own word" grep -qF "程序已运行" <<<"$text"
check "the text says how to run beside it" grep -qF 'XDG_RUNTIME_DIR=$(mktemp -d) OXA_PORT=5169 scripts/run --shot' <<<"$text"
check "the probe leaves the holder's lock alone" kill -0 "$holder"

kill "$holder"; wait "$holder" 2>/dev/null || true; holder=""
check "the copy gone: no copy runs" bash -c "! (source '$source_root/scripts/lib/running-copy.sh'; oxa_copy_running)"

[ "$failures" -eq 0 ]
