#!/usr/bin/env bash
# The dependency order holds: each probe named forbidden must fail to build for want of its header,
# and each probe named allowed must build. No source reaches a header by a relative path ("../"),
# which the compiler finds next to the including file whatever the include path says.
#   check_layering.sh SOURCE_DIR BUILD_DIR allowed|forbidden:TARGET:LIBRARY:HEADER ...
set -u
source_dir=$1
build=$2
shift 2
status=0

# The includes of the sources under the folders given that climb out of a folder.
relative_includes() {
    grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*/)?\.\./' "$@"
}
# The scan itself must see one: a probe that climbs out of its folder.
if ! relative_includes "$source_dir/tests/layering/relative_probe" >/dev/null; then
    echo "the scan for relative includes does not find the planted one"
    status=1
fi
found=$(relative_includes --exclude-dir='build*' --exclude-dir=.git --exclude-dir=relative_probe "$source_dir")
if [ -n "$found" ]; then
    echo "includes by a relative path, around the include path of their library:"
    echo "$found"
    status=1
fi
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
