#!/bin/sh
# Runs the keyring test against a real, headless keyring: a private D-Bus
# session with gnome-keyring-daemon unlocked by a throw-away password, in a
# throw-away home folder so that the user's own keyrings are never touched.
# Where dbus-run-session or gnome-keyring-daemon is missing, the test runs
# without the session and reports its tests as skipped.
set -eu
test_binary=$1
if ! command -v dbus-run-session >/dev/null 2>&1 || ! command -v gnome-keyring-daemon >/dev/null 2>&1; then
    exec "$test_binary"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/run"
chmod 700 "$scratch/run"
status=0
HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share" XDG_RUNTIME_DIR="$scratch/run" \
    dbus-run-session -- sh -c 'export $(printf pw | gnome-keyring-daemon --unlock --components=secrets); ZELVARINKA_KEYRING_SESSION=1 "$0"' "$test_binary" || status=$?
exit $status
