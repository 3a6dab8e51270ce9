#!/usr/bin/env bash
# The dependency order holds: each probe named forbidden must fail to build for want of its header,
# and each probe named allowed must build.
#   check_layering.sh BUILD_DIR allowed|forbidden:TARGET:LIBRARY:HEADER ...
set -u
build=$1
shift
status=0
for probe in "$@"; do
    IFS=: read -r expect target library header <<<"$probe"
    output=$(cmake --build "$build" --target "$target" 2>&1)
    built=$?
    if [ "$expect" = allowed ] && [ $built -ne 0 ]; then
        echo "$library: $header should build:"
        echo "$output" | tail -20
        status=1
    elif [ "$expect" = forbidden ]; then
        if [ $built -eq 0 ]; then
            echo "$library: $header builds, against the dependency order"
            status=1
        elif ! grep -q "$header: No such file or directory" <<<"$output"; then
            echo "$library: failed for another reason than the missing $header:"
            echo "$output" | tail -20
            status=1
        else
            echo "$library: $header not found, as it should be"
        fi
    fi
done
exit $status
