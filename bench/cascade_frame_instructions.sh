#!/usr/bin/env bash
# The instructions of the heaviest frame of the double-bomb cascade, counted by callgrind, which the
# machine's other work does not move: every cascade frame of BM_FrameDuringDoubleBombCascade is
# counted on its own and the largest is printed. Usage: bench/cascade_frame_instructions.sh [BUILD]
# (the release build, build/ by default).
set -euo pipefail
build="${1:-$(dirname "$0")/../build}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
frame='tessera::(anonymous namespace)::CascadeFrame(tessera::Engine&)'
valgrind --tool=callgrind --collect-atstart=no "--toggle-collect=$frame" "--dump-after=$frame" \
  --callgrind-out-file="$out/frame" "$build/tessera_bench" --benchmark_filter=BM_FrameDuringDoubleBombCascade \
  >/dev/null 2>&1
grep -h '^summary:' "$out"/frame.* |
  awk '$2 > 0 { if ($2 > most) most = $2; frames++ } END { print frames " cascade frames; the heaviest: " most " instructions" }'
