#!/usr/bin/env bash
# The browser test as ./test runs it: builds the web bundle into OUT (its build tree beside it),
# then plays it in headless Chromium (tests/web/browser_test.js), leaving the figures in
# OUT-figures.json and the screenshots in OUT-shots/. Exits 77 (skipped) only when the toolchain
# is missing and cannot be installed here; ./test installs it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${1:?usage: tests/web/run.sh OUT_DIR}"
for tool in em++ chromium node; do
  if ! command -v "$tool" >/dev/null; then
    echo "The browser test is skipped: $tool is not installed (scripts/web/packages.sh installs it)."
    exit 77
  fi
done
"$root/scripts/web/build.sh" "$out" >"$out.build.log" 2>&1 || { tail -n 40 "$out.build.log"; exit 1; }
mkdir -p "$out-shots"
exec node "$root/tests/web/browser_test.js" "$out" --figures "$out-figures.json" --shots "$out-shots"
