# For the test scripts that drive no pane (lib.sh gives those that do
# fx_bounded): source it, then
#
#   fx_deadline SECONDS WHAT COMMAND...
#
# runs a command that ends by itself within SECONDS; past that the script
# fails, saying what it waited for, to the script's own stderr (fd 8)
# whatever the command's output was sent to. The command's own status is
# returned. A command that ignores the TERM is killed 5 s later.
exec 8>&2
fx_deadline() {
  local seconds=$1 what=$2 status=0
  shift 2
  timeout --kill-after=5 "$seconds" "$@" 8>&- || status=$?
  if [ $status -eq 124 ] || [ $status -eq 137 ]; then
    echo "FAIL: timed out after $seconds s waiting for $what to end" >&8
    exit 1
  fi
  return $status
}
