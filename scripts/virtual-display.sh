# Sourced by the screenshot scripts: start_virtual_display SIZE starts Xvfb on a
# display number the X server picks itself (a free one, so two runs on one machine
# never clash) and sets `display` and `xvfb_pid`; stop_virtual_display ends it.
start_virtual_display() {
  local size=$1 numberFile
  numberFile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$numberFile" ] && break
    sleep 0.1
  done
  display=":$(head -n 1 "$numberFile")"
  rm -f "$numberFile"
  if [ "$display" = ":" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
}
stop_virtual_display() {
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
  fi
}
