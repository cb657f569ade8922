#!/usr/bin/env bash
# The windowed game as a desktop player runs it, under a virtual X server with software OpenGL: CPU while
# idle on the main menu and on a full board with the clock running, peak resident memory, and the time from
# exec to the first frames drawn. With --peers, GNOME Mahjongg and KMahjongg are installed from Debian and
# measured in the same run (their own start shows a board), with the ratios.
#
#   bash bench/window_bench.sh [--peers] [--game PATH] [--keep DIR]
set -euo pipefail

GAME=build/jadewell
PEERS=0
KEEP=""
while [ $# -gt 0 ]; do
    case "$1" in
        --peers) PEERS=1 ;;
        --game) GAME="$2"; shift ;;
        --keep) KEEP="$2"; shift ;;
        *) echo "usage: $0 [--peers] [--game PATH] [--keep DIR]" >&2; exit 2 ;;
    esac
    shift
done

WIDTH=1280
HEIGHT=720
IDLE_SECONDS=10
SETTLE_SECONDS=3
TICKS=$(getconf CLK_TCK)
WORK=$(mktemp -d)
XPID=""
APP=""

cleanup() {
    [ -n "$APP" ] && kill "$APP" 2>/dev/null || true
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null || true
    wait 2>/dev/null || true
    if [ -n "$KEEP" ]; then mkdir -p "$KEEP" && cp -r "$WORK"/. "$KEEP"/; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

now() { date +%s.%N; }
elapsed_ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", (b - a) * 1000 }'; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_mib() { awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

# A virtual screen of its own for each program, so that the X server's work can be told apart.
start_x() {
    rm -f "$WORK/display"
    Xvfb -displayfd 3 -screen 0 "${WIDTH}x${HEIGHT}x24" -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XPID=$!
    for _ in $(seq 500); do [ -s "$WORK/display" ] && break; sleep 0.01; done
    export DISPLAY=":$(head -n 1 "$WORK/display")"
}
stop() {
    kill "$APP" 2>/dev/null || true
    wait "$APP" 2>/dev/null || true
    APP=""
    kill "$XPID" 2>/dev/null || true
    wait "$XPID" 2>/dev/null || true
    XPID=""
}

# Milliseconds from `start` until a window of the process is mapped, or n/a.
mapped_after() {
    local start=$1 deadline=$((SECONDS + 30))
    while [ $SECONDS -lt $deadline ]; do
        if xdotool search --onlyvisible --pid "$APP" >/dev/null 2>&1; then elapsed_ms "$start" "$(now)"; return; fi
        sleep 0.005
    done
    echo n/a
}

# Waits for the game's log line that a screen's first frame was drawn; prints the wall clock it names.
drawn_at() {
    local screen=$1 log=$2 deadline=$((SECONDS + 30))
    while [ $SECONDS -lt $deadline ]; do
        local line
        line=$(grep -m 1 "First frame of $screen drawn at" "$log" || true)
        if [ -n "$line" ]; then echo "$line" | sed 's/.* drawn at \([0-9.]*\) s/\1/'; return; fi
        sleep 0.01
    done
    echo "The game never drew $screen; its log:" >&2
    cat "$log" >&2
    exit 1
}

# CPU milliseconds of the process, and of the X server, over IDLE_SECONDS of idling.
idle_cpu() {
    local app0 x0 app1 x1
    app0=$(cpu_ticks "$APP")
    x0=$(cpu_ticks "$XPID")
    sleep "$IDLE_SECONDS"
    app1=$(cpu_ticks "$APP")
    x1=$(cpu_ticks "$XPID")
    echo "$(((app1 - app0) * 1000 / TICKS)) $(((x1 - x0) * 1000 / TICKS))"
}

game() {
    "$GAME" --size "${WIDTH}x${HEIGHT}" --data-dir "$1" 2>"$2" >/dev/null &
    APP=$!
}

declare -A RESULT

measure_menu() {
    start_x
    local data="$WORK/menu" log="$WORK/menu.log" start
    start=$(now)
    game "$data" "$log"
    RESULT[jw_mapped]=$(mapped_after "$start")
    RESULT[jw_first]=$(elapsed_ms "$start" "$(drawn_at StartupScene "$log")")
    RESULT[jw_menu]=$(elapsed_ms "$start" "$(drawn_at ClassicMahjongMainScene "$log")")
    sleep "$SETTLE_SECONDS"
    read -r RESULT[jw_menu_cpu] RESULT[jw_menu_x] < <(idle_cpu)
    RESULT[jw_menu_peak]=$(peak_mib "$APP")
    import -window root "$WORK/menu.png" 2>/dev/null || true
    stop
}

# A full board through the resume dialog: a headless run deals the last level of the last chapter (134
# tiles in five layers; its saved game is written with the deal), and another one finds where the
# dialog's Yes button is on this screen size.
measure_board() {
    local data="$WORK/board" log="$WORK/board.log" ok
    printf 'state chapterSelected 6\nstate puzzleToPlay 315\nload ClassicMahjongGameScene\nframes 2\nquit\n' |
        "$GAME" --headless --seed 1 --size "${WIDTH}x${HEIGHT}" --data-dir "$data" --script - 2>/dev/null
    [ -s "$data/savedgame.dat" ] || { echo "No saved game was written" >&2; exit 1; }
    cp -r "$data" "$WORK/probe"
    ok=$(printf 'wait 2.6\ndump\nquit\n' |
        "$GAME" --headless --size "${WIDTH}x${HEIGHT}" --data-dir "$WORK/probe" --script - 2>/dev/null |
        grep -o '"path":"SavedGameCanvas/SavedGameDialog/DialogBox/OkButton","rect":\[[^]]*\]' |
        sed 's/.*\[\(.*\)\]/\1/' |
        awk -F, '{ printf "%d %d", $1 + $3 / 2, $2 + $4 / 2 }')
    [ -n "$ok" ] || { echo "The resume dialog did not show" >&2; exit 1; }

    start_x
    game "$data" "$log"
    drawn_at ClassicMahjongMainScene "$log" >/dev/null
    sleep 1.6 # the dialog opens a second after the menu
    local window
    window=$(xdotool search --onlyvisible --pid "$APP" | head -n 1)
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $ok click 1
    drawn_at ClassicMahjongGameScene "$log" >/dev/null
    xdotool mousemove --window "$window" 5 5 # off the board: no tile under the pointer
    sleep "$SETTLE_SECONDS"
    read -r RESULT[jw_board_cpu] RESULT[jw_board_x] < <(idle_cpu)
    RESULT[jw_peak]=$(peak_mib "$APP")
    cp "/proc/$APP/smaps" "$WORK/board.smaps" 2>/dev/null || true
    import -window root "$WORK/board.png" 2>/dev/null || true
    stop
}

install_peers() {
    local missing=""
    for package in gnome-mahjongg kmahjongg; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' || missing="$missing $package"
    done
    [ -z "$missing" ] && return
    local sudo=""
    [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

# A peer starts on a board; its settings go to a home folder of its own, and KDE's needs a session bus.
measure_peer() {
    local name=$1 binary=$2 start wrapper
    start_x
    mkdir -p "$WORK/$name-home"
    start=$(now)
    HOME="$WORK/$name-home" XDG_CONFIG_HOME="$WORK/$name-home/.config" XDG_RUNTIME_DIR="$WORK/$name-home" \
        dbus-run-session -- "$binary" >"$WORK/$name.log" 2>&1 &
    wrapper=$!
    for _ in $(seq 1000); do
        APP=$(pgrep -P "$wrapper" -x "$(basename "$binary")" || true)
        [ -n "$APP" ] && break
        sleep 0.002
    done
    [ -n "$APP" ] || { echo "$binary did not start; its log:" >&2; cat "$WORK/$name.log" >&2; exit 1; }
    RESULT[${name}_mapped]=$(mapped_after "$start")
    sleep $((SETTLE_SECONDS + 2))
    read -r RESULT[${name}_board_cpu] RESULT[${name}_board_x] < <(idle_cpu)
    RESULT[${name}_peak]=$(peak_mib "$APP")
    import -window root "$WORK/$name.png" 2>/dev/null || true
    stop
    wait "$wrapper" 2>/dev/null || true
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 > 0 && a != "n/a" && b != "n/a") printf "%.2f", a / b; else printf "-" }'; }

[ -x "$GAME" ] || { echo "No game at $GAME (make build first)" >&2; exit 1; }
measure_menu
measure_board
if [ "$PEERS" = 1 ]; then
    install_peers
    measure_peer gnome /usr/games/gnome-mahjongg
    measure_peer kde /usr/games/kmahjongg
fi

row() { printf '%-44s %14s %16s %12s\n' "$@"; }
echo
echo "Windowed, ${WIDTH}x${HEIGHT} under Xvfb, one run ($(date -u '+%Y-%m-%d %H:%M UTC'))"
row "" Jadewell "GNOME Mahjongg" KMahjongg
row "CPU idle on the main menu, ms per ${IDLE_SECONDS} s" "${RESULT[jw_menu_cpu]}" - -
row "CPU idle on a full board, clock running" "${RESULT[jw_board_cpu]}" "${RESULT[gnome_board_cpu]:--}" "${RESULT[kde_board_cpu]:--}"
row "  X server meanwhile (menu / board)" "${RESULT[jw_menu_x]} / ${RESULT[jw_board_x]}" "${RESULT[gnome_board_x]:--}" "${RESULT[kde_board_x]:--}"
row "peak resident memory (VmHWM), MiB" "${RESULT[jw_menu_peak]} / ${RESULT[jw_peak]}" "${RESULT[gnome_peak]:--}" "${RESULT[kde_peak]:--}"
row "  (Jadewell: menu run / board run)" "" "" ""
row "exec to mapped window, ms" "${RESULT[jw_mapped]}" "${RESULT[gnome_mapped]:--}" "${RESULT[kde_mapped]:--}"
row "exec to first frame drawn, ms" "${RESULT[jw_first]}" - -
row "exec to first main-menu frame drawn, ms" "${RESULT[jw_menu]}" - -
if [ "$PEERS" = 1 ]; then
    echo
    echo "Jadewell / peer"
    row "" "" "GNOME Mahjongg" KMahjongg
    row "CPU idle on a board" "" "$(ratio "${RESULT[jw_board_cpu]}" "${RESULT[gnome_board_cpu]}")" \
        "$(ratio "${RESULT[jw_board_cpu]}" "${RESULT[kde_board_cpu]}")"
    row "peak resident memory" "" "$(ratio "${RESULT[jw_peak]}" "${RESULT[gnome_peak]}")" \
        "$(ratio "${RESULT[jw_peak]}" "${RESULT[kde_peak]}")"
    row "exec to mapped window" "" "$(ratio "${RESULT[jw_mapped]}" "${RESULT[gnome_mapped]}")" \
        "$(ratio "${RESULT[jw_mapped]}" "${RESULT[kde_mapped]}")"
fi
