#!/usr/bin/env bash
# Runs one kvlin-run scenario in a fresh directory and compares what it printed and the files it left.
#   NAME.kvs     the script, run with the fresh directory as the current directory
#   NAME.in/     files copied into that directory first (optional)
#   NAME.out     the expected transcript: standard output, then "exit N" when the status is not 0;
#                the directory's path is written as $WORK
#   NAME.files/  files that must be there afterwards, byte for byte (optional)
#   NAME.absent  names of files that must not be there afterwards, one a line (optional)
# With UPDATE_GOLDEN=1 the transcript is written instead of compared (check it by hand before committing).
set -u
runner=$(realpath "$1")
script=$(realpath "$2")
base=${script%.kvs}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -d "$base.in" ]; then cp -R "$base.in/." "$work/"; fi
real=$(cd "$work" && pwd -P)
actual=$(cd "$work" && "$runner" "$script" 2>"$work.stderr"; status=$?; [ $status -ne 0 ] && echo "exit $status"; true)
actual=${actual//$real/\$WORK}
actual=${actual//$work/\$WORK}
status=0
if [ "${UPDATE_GOLDEN:-}" = 1 ]; then
    printf '%s\n' "$actual" >"$base.out"
elif ! diff -u "$base.out" <(printf '%s\n' "$actual"); then
    echo "transcript differs (stderr: $(cat "$work.stderr"))"
    status=1
fi
rm -f "$work.stderr"
if [ -d "$base.files" ]; then
    while IFS= read -r -d '' expected; do
        relative=${expected#"$base.files/"}
        if ! cmp -s "$expected" "$work/$relative"; then
            echo "file $relative differs:"
            diff <(od -c "$expected") <(od -c "$work/$relative" 2>/dev/null) | head -20
            status=1
        fi
    done < <(find "$base.files" -type f -print0)
fi
if [ -f "$base.absent" ]; then
    while IFS= read -r name; do
        [ -z "$name" ] && continue
        if [ -e "$work/$name" ]; then echo "file $name should not be there"; status=1; fi
    done <"$base.absent"
fi
exit $status
