#!/usr/bin/env bash
# Draws every registered screen at five screen shapes, headless, into one folder:
#   tools/screenshots.sh [OUTPUT_DIR] [GAME_BINARY]
# Each screen is shown 30 frames after it loads; the main menus also with their reset dialog open, the chapter
# lists with the account dialogs (offline, the leaderboard button opens them).
set -euo pipefail
out=${1:-screenshots}
game=${2:-build/jadewell}
shapes=(1920x1080 2048x1536 2400x1080 1080x1920 1536x2048)
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mapfile -t screens < <(printf 'screens\nquit\n' | "$game" --headless --data-dir "$data" --script - 2>/dev/null)
for shape in "${shapes[@]}"; do
  script=""
  for screen in "${screens[@]}"; do
    script+="load $screen"$'\n'"frames 30"$'\n'"screenshot $out/$screen-$shape.png"$'\n'
    if [[ $screen == *MainScene ]]; then
      script+="tap ResetScoresButton"$'\n'"frames 10"$'\n'"screenshot $out/$screen-reset-$shape.png"$'\n'
    fi
    if [[ $screen == JadewellAR ]]; then
      # Every state of the augmented-reality screen: the board placed, started, paused by a double tap,
      # and the instructions.
      for step in "tap LevelButton:positioning" "tap CameraView:starting" "wait 0.3" "tap CameraView:playing" \
                  "tap CameraView" "tap CameraView:paused" "tap InstructionsButton:instructions"; do
        script+="${step%%:*}"$'\n'"frames 10"$'\n'
        [[ $step == *:* ]] && script+="screenshot $out/$screen-${step##*:}-$shape.png"$'\n'
      done
    fi
    if [[ $screen == *ChaptersScene ]]; then
      script+="tap LeaderboardButton"$'\n'"frames 10"$'\n'"screenshot $out/$screen-account-$shape.png"$'\n'
      script+="tap ShowLoginButton"$'\n'"tap LoginButton"$'\n'"frames 10"$'\n'
      script+="screenshot $out/$screen-login-$shape.png"$'\n'
      script+="tap ForgotPassword"$'\n'"frames 10"$'\n'"screenshot $out/$screen-reset-password-$shape.png"$'\n'
      script+="load $screen"$'\n'"tap LeaderboardButton"$'\n'"frames 10"$'\n'"tap ShowSignUpButton"$'\n'
      script+="tap SignUpButton"$'\n'"frames 10"$'\n'"screenshot $out/$screen-signup-$shape.png"$'\n'
    fi
  done
  rm -rf "$data"/*
  printf '%s' "$script" | "$game" --headless --size "$shape" --seed 1 --data-dir "$data" --script - \
    > /dev/null 2> "$out/log-$shape.txt"
done
echo "${#screens[@]} screens at ${#shapes[@]} shapes in $out"
