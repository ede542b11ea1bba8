#!/usr/bin/env bash
# The job-array recipe of docs/levels.md, its script and merge command taken from the page as they
# stand, run under a stand-in for Slurm: each task is the script run with the variables Slurm sets
# for it. The tessera it finds on PATH is the built one, playing one game a level instead of
# thousands; told to, it fails half-way as a killed task would.
#   slurm_recipe_test.sh TESSERA levels.md
set -euo pipefail
tessera="$1" page="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The fenced block between an HTML comment's marker lines.
block() { sed -n "/^<!-- $1 -->\$/,/^<!-- end of $1 -->\$/p" "$page" | sed '1,2d;$d' | sed '$d'; }
block "job array script" >"$scratch/tessera-levels.sh"
block "merge command" >"$scratch/merge.sh"
grep -q '^#SBATCH --array=1-8$' "$scratch/tessera-levels.sh" || fail "the page's script is not an array of 8 tasks"
grep -q 'tessera sim --merge' "$scratch/merge.sh" || fail "the page's merge command was not found"

mkdir -p "$scratch/bin" "$scratch/work"
cat >"$scratch/bin/tessera" <<EOF
#!/usr/bin/env bash
args=()
while [ \$# -gt 0 ]; do
  if [ "\$1" = --games ]; then args+=(--games 1); shift 2; else args+=("\$1"); shift; fi
done
if [ -n "\${FAIL_TASK:-}" ] && [ "\$SLURM_ARRAY_TASK_ID" = "\$FAIL_TASK" ]; then
  echo '{"level":'"\$FAIL_TASK"',"policy":"greedy"'
  exit 137
fi
exec "$tessera" "\${args[@]}"
EOF
chmod +x "$scratch/bin/tessera"
export PATH="$scratch/bin:$PATH"
cd "$scratch/work"

# One task as Slurm starts it: TASK, then the array's first and last task and their count.
task() {
  SLURM_JOB_ID=$((1000 + $1)) SLURM_ARRAY_JOB_ID=1000 SLURM_ARRAY_TASK_ID=$1 SLURM_ARRAY_TASK_MIN=$2 \
    SLURM_ARRAY_TASK_MAX=$3 SLURM_ARRAY_TASK_COUNT=$4 SLURM_CPUS_PER_TASK=1 SLURM_JOB_NAME=tessera-levels \
    bash "$scratch/tessera-levels.sh"
}
merge() { bash "$scratch/merge.sh"; }
timeless() { sed 's/,"ms_per_game":[^,}]*//' "$@"; }

# The whole array, its tasks side by side, then merged: the figures of one local run, in level order.
for i in 1 2 3 4 5 6 7 8; do task "$i" 1 8 8 & done
wait
merge || fail "the merge of a finished array failed"
"$tessera" sim --all --games 1 --json --jobs 4 >"$scratch/local.jsonl"
[ "$(timeless levels.jsonl)" = "$(timeless "$scratch/local.jsonl")" ] || fail "the merged array differs from a local run"
cp levels-3.jsonl "$scratch/levels-3.first"

# Task 3 run again alone, as `sbatch --array=3` starts it: an array of one.
task 3 3 3 1 || fail "task 3 run again on its own failed"
[ "$(timeless levels-3.jsonl)" = "$(timeless "$scratch/levels-3.first")" ] ||
  fail "task 3 run again on its own played other levels"
cp levels-3.jsonl "$scratch/levels-3.good"

# Task 3 killed half-way: the last good file stays and the merge still holds.
if FAIL_TASK=3 task 3 3 3 1 2>/dev/null; then fail "a failed task reported success"; fi
cmp -s levels-3.jsonl "$scratch/levels-3.good" || fail "a failed task spoilt the file of the last good one"
merge || fail "the merge after a failed re-run failed"

# A task number past the shards is refused before anything is written.
if task 9 1 9 9 2>/dev/null; then fail "task 9 of 8 shards ran"; fi
[ ! -e levels-9.jsonl ] || fail "task 9 of 8 shards wrote a file"

# A task whose file is lost: the merge names its levels instead of leaving them out.
rm levels-5.jsonl
if merge 2>"$scratch/merge.err"; then fail "the merge without task 5 succeeded"; fi
grep -q "no line for level 5, 13, 21, 29, 37, 45, 53 " "$scratch/merge.err" || fail "the merge said: $(cat "$scratch/merge.err")"
echo "the job-array recipe loses nothing when a task fails or is run again"
