# Sourced by scripts/run: whether another copy of the program runs as this user.
# The program holds a per-user lock ("QOR_OXAMain.lock" in its lock folder) while
# it runs; a second copy finds it held, logs 程序已运行 and quits at once.

# The lock folder, as the program's layer chooses it: $XDG_RUNTIME_DIR/oxa-names when
# that is a private folder of this user, else /tmp/oxa-names-<uid>.
oxa_lock_folder() {
  local runtime=${XDG_RUNTIME_DIR:-}
  if [ -n "$runtime" ] && [ "${runtime#/}" != "$runtime" ] && [ -d "$runtime" ] && [ ! -L "$runtime" ] &&
     [ "$(stat -c %u "$runtime")" = "$(id -u)" ] && [ $((0$(stat -c %a "$runtime") & 022)) -eq 0 ]; then
    echo "$runtime/oxa-names"
  else
    echo "/tmp/oxa-names-$(id -u)"
  fi
}

# Succeeds when a running copy holds the lock. The probe takes the folder's guard
# first, as the program does, so a copy starting meanwhile is not misled.
oxa_copy_running() {
  local folder lock
  folder=$(oxa_lock_folder)
  lock="$folder/QOR_OXAMain.lock"
  [ -f "$lock" ] || return 1
  ! flock "$folder/.guard" flock -n -x "$lock" true 2>/dev/null
}

# The cause and the way round it, for the person who ran the script.
oxa_explain_running_copy() {
  local folder
  folder=$(oxa_lock_folder)
  cat >&2 <<TEXT
run: another copy of the program runs as this user: it holds the per-user lock
run:   $folder/QOR_OXAMain.lock, so this one would only say 程序已运行 and quit.
run: Stop that copy, or run this one beside it with a lock folder and a port of its own:
run:   XDG_RUNTIME_DIR=\$(mktemp -d) OXA_PORT=5169 scripts/run $*
TEXT
}
