#!/usr/bin/env bash
# Plays the game in a real window as a player would and prints what it cost: the first frame after
# the process started, the frames over 20 ms entering the map, the level-start window and level 1
# and those that drew sprites from stand-ins there (softer pictures while their own were made),
# the share of a core the title and the map take idle, and the peak memory of the whole run.
#
#   bench/window_figures.sh [WxH] [DATA_DIR]      e.g. bench/window_figures.sh 1080x1920
#
# Needs an X display of its own (DISPLAY=:N, e.g. Xvfb :N -screen 0 1600x2200x24) big enough for
# the window, xdotool, and the release build in build/ (TESSERA_BINARY=PATH plays another build).
# A DATA_DIR kept from an earlier run starts the game as a player's second launch does (the rasters
# and music it keeps there); none starts from an empty folder. FIGURES_LOG=FILE keeps the game's
# log lines, stamped with the seconds since launch; FIGURES_RSS=FILE its resident memory every
# 20 ms, stamped the same way (a picture or a screen that holds memory shows where it begins).
set -euo pipefail
size="${1:-1080x1920}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
data="${2:-$(mktemp -d)}"
log="$(mktemp)"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# Each line the game logs, stamped with the seconds since launch.
launched=$EPOCHREALTIME
"${TESSERA_BINARY:-$root/build/tessera}" --size "$size" --verbose --data-dir "$data" --quit-after 30 2> >(
    while IFS= read -r line; do printf '%.3f %s\n' "$(bc <<< "$EPOCHREALTIME - $launched")" "$line"; done > "$log"
) &
game=$!
sampler=""
if [ -n "${FIGURES_RSS:-}" ]; then
    while [ -r "/proc/$game/status" ]; do
        while read -r key kib _; do
            if [ "$key" = VmRSS: ]; then echo "$EPOCHREALTIME $kib"; break; fi
        done < "/proc/$game/status" 2>/dev/null
        sleep 0.02
    done > "$log.rss" &
    sampler=$!
fi
ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
hz=$(getconf CLK_TCK)
# The share of a core the game takes over `seconds`, in percent.
busy() {
    local before after
    before=$(ticks)
    sleep "$1"
    after=$(ticks)
    echo "$(( (after - before) * 100 / hz / $1 ))"
}
mark() { printf '%.3f %s\n' "$(bc <<< "$EPOCHREALTIME - $launched")" "== $1" >> "$log.marks"; }
: > "$log.marks"

window=""
for _ in $(seq 150); do
    window=$(xdotool search --pid "$game" --name '^Tessera$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "no window" >&2; kill "$game"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
# A press at a fraction of the window's width and height, held for about as long as a finger's tap
# (a tenth of a second): what the game starts on the press, before the release, has that long.
press() {
    xdotool mousemove --window "$window" "$(bc <<< "$WIDTH * $1 / 1")" "$(bc <<< "$HEIGHT * $2 / 1")" mousedown 1
    sleep 0.1
    xdotool mouseup 1
}

sleep 2
title=$(busy 3)
mark map; press 0.5 0.797
sleep 3
map=$(busy 5)
mark window; press 0.5 0.917
opening=$(busy 3)
mark level; press 0.5 0.834  # the window's Play button
entering=$(busy 4)
peak=$(awk '/VmHWM/ { print $2 }' "/proc/$game/status")
kill "$game"
wait "$game" 2>/dev/null || true
[ -z "$sampler" ] || wait "$sampler"
sleep 0.2

echo "size $size, data folder $data"
grep -m1 'Frame 0 came' "$log" | sed 's/^[0-9.]* /  /'
sort -n "$log" "$log.marks" | awk '
    /^[0-9.]+ == / { phase = $3; next }
    / came [0-9]+ ms after the one before/ {
        ms = $(NF - 5); n[phase]++; list[phase] = list[phase] " " ms
    }
    / sprites from a picture not their own yet/ { soft[phase]++; sprites[phase] += $(NF - 8) }
    END { split("title map window level", order, " ")
          for (i = 1; i <= 4; i++) { p = order[i] == "title" ? "" : order[i]
                                     printf "  frames over 20 ms entering the %s: %d (%s )\n", order[i], n[p], list[p] }
          for (i = 1; i <= 4; i++) { p = order[i] == "title" ? "" : order[i]
                                     printf "  frames with stand-ins entering the %s: %d (%d sprites)\n", order[i], soft[p], sprites[p] } }'
echo "  idle title: $title % of a core; idle map: $map % of a core"
echo "  first 3 s of the window: $opening % of a core; first 4 s of the level: $entering % of a core"
echo "  peak resident memory: $((peak / 1024)) MiB ($peak KiB, $((peak * 1024 / 1000000)) MB)"
sort -n "$log" "$log.marks" > "${FIGURES_LOG:-/dev/null}"; rm -f "$log" "$log.marks"
if [ -n "$sampler" ]; then
    awk -v launched="$launched" '{ printf "%.3f %d KiB\n", $1 - launched, $2 }' "$log.rss" > "$FIGURES_RSS"
    rm -f "$log.rss"
fi
