#!/usr/bin/env bash
# The windowed game as a desktop player runs it, under a virtual X server with software OpenGL: CPU while
# idle on the main menu and on a full board with the clock running, CPU of clicks on free tiles and on a grid
# over the board, CPU of pairs taken from the remastered board, peak resident memory, and the time from exec
# to the first frames drawn. With --peers, GNOME Mahjongg and KMahjongg are installed from Debian and
# measured in the same run (their own start shows a board; their windows are sized like ours and their clocks
# started), with the ratios. --before PATH measures another build of the game in the same run (the one
# before a change). --runs N measures all of them N times, taking turns, and shows the medians. --size WxH
# sizes every window (1280x720 unless given).
#
#   bash bench/window_bench.sh [--peers] [--runs N] [--size WxH] [--game PATH] [--before PATH] [--keep DIR]
set -euo pipefail

GAME=build/jadewell
BEFORE=""
PEERS=0
RUNS=1
KEEP=""
WIDTH=1280
HEIGHT=720
while [ $# -gt 0 ]; do
    case "$1" in
        --peers) PEERS=1 ;;
        --runs) RUNS="$2"; shift ;;
        --size) WIDTH="${2%x*}"; HEIGHT="${2#*x}"; shift ;;
        --game) GAME="$2"; shift ;;
        --before) BEFORE="$2"; shift ;;
        --keep) KEEP="$2"; shift ;;
        *) echo "usage: $0 [--peers] [--runs N] [--size WxH] [--game PATH] [--before PATH] [--keep DIR]" >&2; exit 2 ;;
    esac
    shift
done
TARGETS="$(dirname "$0")/window_targets.py"
WHO=jw # the key prefix of the build measured: jw, or jb for the one before

IDLE_SECONDS=10
SETTLE_SECONDS=3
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
# Nanoseconds the process's threads have run, from the scheduler's own count (the tick counts of
# /proc/PID/stat are 10 ms coarse).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%d", ns }'; }
ms_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) / 1e6 }'; }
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
    app0=$(cpu_ns "$APP")
    x0=$(cpu_ns "$XPID")
    sleep "$IDLE_SECONDS"
    app1=$(cpu_ns "$APP")
    x1=$(cpu_ns "$XPID")
    echo "$(ms_between "$app0" "$app1") $(ms_between "$x0" "$x1")"
}

# CPU milliseconds of the process, and of the X server, while it is clicked at each point of the file `$2`
# (lines of "x y" in window `$1`'s pixels), evenly over IDLE_SECONDS.
clicks_cpu() {
    local window=$1 points=$2 count app0 x0 app1 x1
    count=$(wc -l <"$points")
    app0=$(cpu_ns "$APP")
    x0=$(cpu_ns "$XPID")
    while read -r x y; do
        xdotool mousemove --window "$window" "$x" "$y" click 1
        sleep "$(awk -v s="$IDLE_SECONDS" -v n="$count" 'BEGIN { print s / n }')"
    done <"$points"
    app1=$(cpu_ns "$APP")
    x1=$(cpu_ns "$XPID")
    echo "$(ms_between "$app0" "$app1") $(ms_between "$x0" "$x1")"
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
    RESULT[${WHO}_mapped]=$(mapped_after "$start")
    RESULT[${WHO}_first]=$(elapsed_ms "$start" "$(drawn_at StartupScene "$log")")
    RESULT[${WHO}_menu]=$(elapsed_ms "$start" "$(drawn_at ClassicMahjongMainScene "$log")")
    sleep "$SETTLE_SECONDS"
    read -r RESULT[${WHO}_menu_cpu] RESULT[${WHO}_menu_x] < <(idle_cpu)
    RESULT[${WHO}_menu_peak]=$(peak_mib "$APP")
    import -window root "$WORK/menu.png" 2>/dev/null || true
    stop
}

# A full board through the resume dialog: a headless run deals the last level of the last chapter (134
# tiles in five layers; its saved game is written with the deal, in the look `$1`), and another one finds
# where the dialog's Yes button is on this screen size and, on the board it opens, where the tiles are.
prepare_board() {
    local look=$1 data=$2 screen
    screen=$([ "$look" = remastered ] && echo RemasteredMahjongGameScene || echo ClassicMahjongGameScene)
    printf 'pref int LastGameType %s\nstate gameType %s\nstate chapterSelected 6\nstate puzzleToPlay 315\nload %s\nframes 2\nquit\n' \
        "$([ "$look" = remastered ] && echo 1 || echo 0)" "$look" "$screen" |
        "$GAME" --headless --seed 1 --size "${WIDTH}x${HEIGHT}" --data-dir "$data" --script - 2>/dev/null
    [ -s "$data/savedgame.dat" ] || { echo "No saved game was written" >&2; exit 1; }
    rm -rf "$WORK/probe"
    cp -r "$data" "$WORK/probe"
    printf 'wait 2.6\ndump\ntap SavedGameCanvas/SavedGameDialog/DialogBox/OkButton\nwait 3\ndump\nquit\n' |
        "$GAME" --headless --size "${WIDTH}x${HEIGHT}" --data-dir "$WORK/probe" --script - 2>/dev/null \
            >"$WORK/$look.dump"
    OK=$(head -n 1 "$WORK/$look.dump" |
        grep -o '"path":"SavedGameCanvas/SavedGameDialog/DialogBox/OkButton","rect":\[[^]]*\]' |
        sed 's/.*\[\(.*\)\]/\1/' |
        awk -F, '{ printf "%d %d", $1 + $3 / 2, $2 + $4 / 2 }')
    [ -n "$OK" ] || { echo "The resume dialog did not show" >&2; exit 1; }
}

# Starts the game on the board of look `$1` in a window; WINDOW is its window.
open_board() {
    local look=$1 data="$WORK/board-$1" log="$WORK/board-$1.log" main
    main=$([ "$look" = remastered ] && echo RemasteredMahjongMainScene || echo ClassicMahjongMainScene)
    rm -rf "$data"
    prepare_board "$look" "$data"
    start_x
    game "$data" "$log"
    drawn_at "$main" "$log" >/dev/null
    sleep 3 # the dialog opens a second after the menu, later on a busy machine
    WINDOW=$(xdotool search --onlyvisible --pid "$APP" 2>/dev/null | head -n 1 || true)
    [ -n "$WINDOW" ] || { echo "The game showed no window; its log:" >&2; cat "$log" >&2; exit 1; }
    # shellcheck disable=SC2086
    xdotool mousemove --window "$WINDOW" $OK click 1
    drawn_at "${main/MainScene/GameScene}" "$log" >/dev/null
    xdotool mousemove --window "$WINDOW" 5 5 # off the board: no tile under the pointer
    sleep "$SETTLE_SECONDS"
}

measure_board() {
    open_board classic
    read -r RESULT[${WHO}_board_cpu] RESULT[${WHO}_board_x] < <(idle_cpu)
    RESULT[${WHO}_peak]=$(peak_mib "$APP")
    cp "/proc/$APP/smaps" "$WORK/board.smaps" 2>/dev/null || true
    import -window root "$WORK/board.png" 2>/dev/null || true
    python3 "$TARGETS" ours free "$WORK/classic.dump" >"$WORK/$WHO.free"
    python3 "$TARGETS" ours grid "$WORK/classic.dump" >"$WORK/$WHO.grid"
    read -r RESULT[${WHO}_free_cpu] RESULT[${WHO}_free_x] < <(clicks_cpu "$WINDOW" "$WORK/$WHO.free")
    read -r RESULT[${WHO}_grid_cpu] RESULT[${WHO}_grid_x] < <(clicks_cpu "$WINDOW" "$WORK/$WHO.grid")
    stop
}

# The remastered board: idle, and the CPU that each pair taken from it costs, the frames of the tiles'
# rising and fading and of the pair's effects.
measure_remastered() {
    open_board remastered
    read -r RESULT[${WHO}_rm_board_cpu] RESULT[${WHO}_rm_board_x] < <(idle_cpu)
    python3 "$TARGETS" ours pairs "$WORK/remastered.dump" >"$WORK/$WHO.pairs"
    local pairs
    pairs=$(($(wc -l <"$WORK/$WHO.pairs") / 2))
    read -r RESULT[${WHO}_rm_pairs_cpu] RESULT[${WHO}_rm_pairs_x] < <(clicks_cpu "$WINDOW" "$WORK/$WHO.pairs")
    [ "$pairs" -gt 0 ] && RESULT[${WHO}_rm_pair_cpu]=$(awk -v t="${RESULT[${WHO}_rm_pairs_cpu]}" -v n="$pairs" 'BEGIN { printf "%.1f", t / n }')
    import -window root "$WORK/remastered.png" 2>/dev/null || true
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

# A peer starts on a board; its settings go to a home folder of its own, and KDE's needs a session bus. Its
# window is sized like ours; a click at `$3` ("x y", from the window's top right corner), if given, starts
# its clock (GNOME Mahjongg's runs from the first pair or hint; KMahjongg's from the deal).
measure_peer() {
    local name=$1 binary=$2 clock=${3:-} start wrapper window="" attempt
    # A peer that cannot reach its new X server (a busy machine) is started once more on another.
    for attempt in 1 2; do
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
        window=$(xdotool search --onlyvisible --pid "$APP" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        echo "$binary showed no window (attempt $attempt); its log:" >&2
        cat "$WORK/$name.log" >&2
        stop
        wait "$wrapper" 2>/dev/null || true
    done
    [ -n "$window" ] || exit 1
    xdotool windowsize "$window" "$WIDTH" "$HEIGHT"
    sleep "$SETTLE_SECONDS"
    import -window "$window" "$WORK/$name.ppm"
    python3 "$TARGETS" peer free "$WORK/$name.ppm" >"$WORK/$name.free"
    python3 "$TARGETS" peer grid "$WORK/$name.ppm" >"$WORK/$name.grid"
    if [ -n "$clock" ]; then
        read -r x y <<<"$clock"
        xdotool mousemove --window "$window" $((WIDTH - x)) "$y" click 1
    fi
    xdotool mousemove --window "$window" 5 5
    sleep "$SETTLE_SECONDS"
    read -r RESULT[${name}_board_cpu] RESULT[${name}_board_x] < <(idle_cpu)
    RESULT[${name}_peak]=$(peak_mib "$APP")
    import -window root "$WORK/$name.png" 2>/dev/null || true
    read -r RESULT[${name}_free_cpu] RESULT[${name}_free_x] < <(clicks_cpu "$window" "$WORK/$name.free")
    read -r RESULT[${name}_grid_cpu] RESULT[${name}_grid_x] < <(clicks_cpu "$window" "$WORK/$name.grid")
    stop
    wait "$wrapper" 2>/dev/null || true
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 > 0 && a != "n/a" && b != "n/a") printf "%.2f", a / b; else printf "-" }'; }

measure_game() {
    measure_menu
    measure_board
    measure_remastered
}

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (v[1] !~ /^[0-9.]+$/) print v[1]; else print v[int((NR + 1) / 2)] }'; }

[ -x "$GAME" ] || { echo "No game at $GAME (make build first)" >&2; exit 1; }
[ -z "$BEFORE" ] || [ -x "$BEFORE" ] || { echo "No game at $BEFORE" >&2; exit 1; }
[ "$PEERS" = 1 ] && install_peers
declare -A ALL
MAIN=$GAME
for _ in $(seq "$RUNS"); do
    RESULT=()
    for build in jw:"$MAIN" ${BEFORE:+jb:"$BEFORE"}; do
        WHO=${build%%:*}
        GAME=${build#*:}
        measure_game
    done
    if [ "$PEERS" = 1 ]; then
        measure_peer gnome /usr/games/gnome-mahjongg "197 27" # its hint button
        measure_peer kde /usr/games/kmahjongg
    fi
    for key in "${!RESULT[@]}"; do ALL[$key]="${ALL[$key]:-} ${RESULT[$key]}"; done
done
for key in "${!ALL[@]}"; do RESULT[$key]=$(echo "${ALL[$key]}" | median); done

# A row: its label, then Jadewell's value of each key (and the build's before, if measured) and the peers'.
row() {
    local label=$1 ours=$2 before=$3 gnome=$4 kde=$5
    if [ -n "$BEFORE" ]; then
        printf '%-48s %14s %14s %16s %12s\n' "$label" "$ours" "$before" "$gnome" "$kde"
    else
        printf '%-48s %14s %16s %12s\n' "$label" "$ours" "$gnome" "$kde"
    fi
}
# The row of a measure `$2` (a key without its prefix) in each program.
measured() { row "$1" "${RESULT[jw_$2]:--}" "${RESULT[jb_$2]:--}" "${RESULT[gnome_$2]:--}" "${RESULT[kde_$2]:--}"; }
echo
echo "Windowed, ${WIDTH}x${HEIGHT} under Xvfb, $([ "$RUNS" = 1 ] && echo "one run" || echo "medians of $RUNS runs taking turns")" \
    "($(date -u '+%Y-%m-%d %H:%M UTC'), load average $(cut -d ' ' -f 1-3 /proc/loadavg))"
row "" Jadewell "(before)" "GNOME Mahjongg" KMahjongg
measured "CPU idle on the main menu, ms per ${IDLE_SECONDS} s" menu_cpu
measured "CPU idle on a full board, clock running" board_cpu
measured "  X server meanwhile" board_x
measured "CPU of 20 clicks on free tiles in ${IDLE_SECONDS} s" free_cpu
measured "  X server meanwhile" free_x
measured "CPU of 20 clicks on a grid over the board" grid_cpu
measured "  X server meanwhile" grid_x
measured "remastered: CPU idle on a full board" rm_board_cpu
measured "remastered: CPU of a pair taken, ms" rm_pair_cpu
measured "peak resident memory on the board (VmHWM), MiB" peak
measured "  on the main menu" menu_peak
measured "exec to mapped window, ms" mapped
measured "exec to first frame drawn, ms" first
measured "exec to first main-menu frame drawn, ms" menu
if [ "$PEERS" = 1 ]; then
    echo
    echo "Jadewell / peer"
    row "" "" "" "GNOME Mahjongg" KMahjongg
    for measure in board_cpu:"CPU idle on a board" free_cpu:"CPU of clicks on free tiles" \
        grid_cpu:"CPU of clicks on a grid" peak:"peak resident memory" mapped:"exec to mapped window"; do
        key=${measure%%:*}
        row "${measure#*:}" "" "" "$(ratio "${RESULT[jw_$key]:-}" "${RESULT[gnome_$key]:-}")" \
            "$(ratio "${RESULT[jw_$key]:-}" "${RESULT[kde_$key]:-}")"
    done
fi
