#!/usr/bin/env bash
# Keeps the folders of src/ in their order: a folder may include itself and the folders below it,
# never one above it. Prints every include that climbs and exits 1 when there is one, so a lower
# folder cannot start to lean on a higher one unnoticed. Usage: include_order.sh [SRC_DIR]
set -euo pipefail
src="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src}"

# Lowest first. The engine at the bottom; the game's small shared parts on it (window finding,
# notices, sound and music banks, store keys); the board's grid and cells, the pieces on them, the
# map of levels, the level controller that plays a board, the player's profile and purchases, the
# windows and labels, the scene data that wires them, and the tools and browser start-up at the top.
order=(platform kit board items map level profile ui scene tools web)

declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done

climbs=0
while IFS= read -r file; do
    folder="${file#"$src"/}"
    folder="${folder%%/*}"
    [ -n "${rank[$folder]+set}" ] || continue
    while IFS=: read -r line target; do
        target="${target#*\"}"
        target="${target%%/*}"
        [ -n "${rank[$target]+set}" ] || continue
        if [ "${rank[$target]}" -gt "${rank[$folder]}" ]; then
            echo "${file#"$src"/}:$line: $folder includes $target, a higher folder" >&2
            climbs=$((climbs + 1))
        fi
    done < <(grep -n '^#include "[a-z_]*/' "$file" | sed 's/:#include /:/' || true)
done < <(find "$src" -mindepth 2 \( -name '*.cpp' -o -name '*.h' \) | sort)

echo "includes from a lower folder to a higher one: $climbs"
[ "$climbs" -eq 0 ]
