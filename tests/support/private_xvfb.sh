# Sourced by the window tests and the first-picture script: a private X server.
# start_private_xvfb starts Xvfb (1280 x 1024, 24 bits) on a display number it picks itself
# (-displayfd), so that parallel tests never share or race for one; it exports DISPLAY and sets
# xvfb to the server's process id, for the caller's clean-up. Its arguments are further options
# of the server. An X server resets itself when its last client leaves and refuses connections
# for that moment, so a test that starts one program after another would now and then find no
# server: the server runs with -noreset, unless the caller asks for -terminate, whose point is
# that moment.
start_private_xvfb() {
  local display_file option reset=(-noreset)
  for option in "$@"; do
    [ "$option" = -terminate ] && reset=()
  done
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp "${reset[@]}" "$@" \
    3>"$display_file" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
  rm -f "$display_file"
}
