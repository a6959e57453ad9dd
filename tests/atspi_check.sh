#!/usr/bin/env bash
# Through the accessibility bus, as a screen reader meets them: every control
# of the main window and of two exercise windows has a name.
set -euo pipefail
program="$1"
# On a display of its own (the tests' offscreen platform has no accessibility
# bridge), and never longer than two minutes.
# The dump's own complaint, if it stops, is shown without the bus's chatter.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
out=$(env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 timeout 120 \
  xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/atspi_dump.py" "$program" 0 5 2>"$errors") \
  || { echo "$out"; grep -v -e '^dbus-daemon' -e 'SpiRegistry' -e 'XDG_RUNTIME_DIR' "$errors"; exit 1; }
echo "$out"
# Windows, panes' inner parts and scroll bars hold others; labels say their text.
unnamed=$(echo "$out" | grep -E '^ *(text|slider|push button|spin button|image|list|combo box|check box|radio button|progress bar|page tab list|menu bar|tool bar) ""' || true)
[ -z "$unnamed" ] || { echo "without a name:"; echo "$unnamed"; exit 1; }
echo "$out" | grep -q '== the exercise of tool 5 ==' || { echo "the exercise windows were not reached"; exit 1; }
echo "every control named"
