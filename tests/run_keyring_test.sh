#!/bin/sh
# Runs the keyring test against a real, headless keyring: a private D-Bus
# session with gnome-keyring-daemon unlocked by a throw-away password, in a
# throw-away home folder so that the user's own keyrings are never touched.
# With "missing" as the second argument it runs the tests of a desktop
# without a keyring instead: a private D-Bus session that offers no services
# at all. Where dbus-run-session (or, for a keyring, gnome-keyring-daemon) is
# missing, the test runs without the session and reports its tests as
# skipped.
set -eu
test_binary=$1
mode=${2:-keyring}
here=$(dirname "$0")
if [ "$mode" = missing ]; then
    if ! command -v dbus-run-session >/dev/null 2>&1; then
        exec "$test_binary" --gtest_filter='MissingKeyring.*'
    fi
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    mkdir -p "$scratch/home"
    status=0
    HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share" TMPDIR="$scratch" \
        dbus-run-session --config-file="$here/dbus-no-services.conf" -- \
        env ZELVARINKA_KEYRING_MISSING=1 "$test_binary" --gtest_filter='MissingKeyring.*' || status=$?
    exit $status
fi
if ! command -v dbus-run-session >/dev/null 2>&1 || ! command -v gnome-keyring-daemon >/dev/null 2>&1; then
    exec "$test_binary" --gtest_filter='Keyring.*'
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/run"
chmod 700 "$scratch/run"
# The keyring daemon may outlive the session, holding whatever descriptors
# it inherited (a lock held around the build, a pipe ctest waits on): it is
# stopped when the tests are done.
stop_daemon() {
    for p in $(pgrep -f 'gnome-keyring-daemon' 2>/dev/null); do
        if tr '\0' '\n' < "/proc/$p/environ" 2>/dev/null | grep -qx "XDG_RUNTIME_DIR=$scratch/run"; then
            kill "$p" 2>/dev/null
        fi
    done
}
trap 'stop_daemon; rm -rf "$scratch"' EXIT
run_session() {
    HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share" XDG_RUNTIME_DIR="$scratch/run" \
        dbus-run-session -- sh -c 'export $(printf pw | gnome-keyring-daemon --unlock --components=secrets); ZELVARINKA_KEYRING_SESSION=1 "$0" --gtest_filter="Keyring.*"' "$test_binary"
}
status=0
run_session || status=$?
exit $status
