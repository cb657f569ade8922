#!/usr/bin/env bash
# Draws the game screens of the classic, barnyard and remastered looks, headless, at the five screen shapes
# the game is checked at: the board, the pause menu, the help, the reshuffle and the end-of-puzzle dialog;
# for the remastered look also one of the fullest boards (138 tiles) on each table top.
#   tools/gamescreens/screenshots.sh [OUTPUT_DIR] [GAME_BINARY]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-gamescreens}
game=${2:-build/jadewell}
shapes=(1920x1080 2400x1080 1080x1920 2048x1536 1280x800)
screens=(ClassicMahjongGameScene BarnyardMahjongGameScene RemasteredMahjongGameScene)
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for shape in "${shapes[@]}"; do
  for screen in "${screens[@]}"; do
    look=${screen%%MahjongGameScene}
    look=${look,,}
    shot="$out/$screen-$shape"
    rm -rf "${data:?}"/*
    # The level the game starts at, with the menus and the help over it.
    printf '%s\n' "state gameType $look" "state style $look" "load $screen" "frames 30" "screenshot $shot.png" \
      "tap PauseButton" "wait 0.5" "screenshot $shot-pause.png" "tap ResumeButton" "wait 1" \
      "tap HelpButton" "wait 0.5" "screenshot $shot-help.png" "tap CloseButton" "wait 1" \
      "tap ReshuffleButton" "wait 0.4" "screenshot $shot-reshuffle.png" |
      "$game" --headless --size "$shape" --seed 1 --data-dir "$data" --script - > /dev/null 2>> "$out/log-$shape.txt"
    rm -rf "${data:?}"/*
    # A board of one pair, cleared, with its result.
    printf '%s\n' "state gameType $look" "state style $look" "load $screen" "wait 64" "tap bamboo_1_1" \
      "tap bamboo_1_2" "wait 1.5" "screenshot $shot-end.png" |
      "$game" --headless --size "$shape" --seed 1 --data-dir "$data" --pack-dir "$here" --script - \
      > /dev/null 2>> "$out/log-$shape.txt"
  done
  for top in 1 2 3 4; do
    rm -rf "${data:?}"/*
    printf '%s\n' "pref int TableTop $top" "state gameType remastered" "state style remastered" \
      "load RemasteredMahjongGameScene" "frames 30" "screenshot $out/RemasteredMahjongGameScene-$shape-table$top.png" |
      "$game" --headless --size "$shape" --seed 1 --data-dir "$data" --chapter 6 --level 314 --script - \
      > /dev/null 2>> "$out/log-$shape.txt"
  done
done
echo "${#screens[@]} game screens in 5 states and 4 table tops at ${#shapes[@]} shapes in $out"
