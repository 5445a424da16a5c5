#!/usr/bin/env bash
# Debian's chromium, headless, for the handout tests: a fresh profile each
# run, nothing of its own fetched (and its background requests sent to no
# address), every run bounded. Source after lib.sh.
#
#   fx_browser DESCRIPTION ARGS...   fails the test if chromium fails or
#                                    has not finished within FX_BROWSER_TIMEOUT s
FX_BROWSER_TIMEOUT=${FX_BROWSER_TIMEOUT:-45}
FX_SKIP=77  # the status ctest counts as skipped

# chromium is in the test set (tools/setup-dependencies.sh test); a system
# that cannot install it skips these tests and says so.
fx_need_browser() {
  if ! command -v chromium >/dev/null 2>&1; then
    echo "SKIP: chromium is not installed and tools/setup-dependencies.sh test could not install it"
    exit $FX_SKIP
  fi
}

fx_browser() {
  local what=$1 profile status=0
  shift
  profile=$(mktemp -d "$FX_WORK/profile.XXXXXX")
  local flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
    --disable-component-update --disable-sync --user-data-dir="$profile"
    --host-resolver-rules='MAP * ~NOTFOUND')
  # The sandbox cannot start as root; anyone else keeps it.
  [ "$(id -u)" -ne 0 ] || flags+=(--no-sandbox)
  timeout --kill-after=5 "$FX_BROWSER_TIMEOUT" chromium "${flags[@]}" "$@" >"$FX_WORK/browser.log" 2>&1 || status=$?
  if [ $status -eq 124 ] || [ $status -eq 137 ]; then
    fx_fail "chromium did not $what within $FX_BROWSER_TIMEOUT s"
  fi
  [ $status -eq 0 ] || { tail -n 20 "$FX_WORK/browser.log"; fx_fail "chromium could not $what (status $status)"; }
}
