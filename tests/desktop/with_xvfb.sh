#!/usr/bin/env bash
# Runs a command on a private Xvfb display (Mesa's software GL gives it a GL context), then stops
# the server. Usage: with_xvfb.sh COMMAND [ARGUMENT]...
set -euo pipefail
source "$(dirname "$0")/../support/xvfb.sh"
work=$(mktemp -d)
trap 'xvfb_stop; rm -rf "$work"' EXIT
xvfb_start 1024x768 "$work"
"$@"
