#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the README and the pages in docs/ of the tree at ROOT (the checkout's top
# by default): every relative link points at a file or folder that exists, and
# every tools/... script they name exists and may be run. Prints each fault with
# its file and line, and fails when there is one.
#   tools/lib/check-docs.sh [ROOT]
set -euo pipefail
root=${1:-$(dirname "$0")/../..}
cd "$root"

faults=0
fault() {
    echo "$1: $2" >&2
    faults=$((faults + 1))
}

pages=(README.md)
[ -d docs ] && mapfile -t -O 1 pages < <(find docs -name '*.md' | sort)
for page in "${pages[@]}"; do
    folder=$(dirname "$page")
    # Markdown links, [text](target), and pictures, <img src="target">: those with
    # a scheme or only an anchor point elsewhere or into the same page.
    while IFS=: read -r line target; do
        target=${target#*](}
        target=${target#src=\"}
        target=${target%[)\"]}
        target=${target%%#*}
        case $target in '' | *://* | mailto:*) continue ;; esac
        [ -e "$folder/$target" ] || fault "$page:$line" "link to $target, which does not exist"
    done < <(grep -noE '\]\([^) ]+\)|src="[^"]+"' "$page" || true)
    while IFS=: read -r line script; do
        if [ ! -f "$script" ]; then
            fault "$page:$line" "$script does not exist"
        elif [ ! -x "$script" ]; then
            fault "$page:$line" "$script may not be run (chmod +x)"
        fi
    done < <(grep -noE '(^|[^A-Za-z0-9_./-])tools/[A-Za-z0-9_./-]*[A-Za-z0-9_-]\.sh' "$page" |
             sed -E 's/:[^:]*(tools\/)/:\1/' || true)
done
[ "$faults" -eq 0 ] || { echo "$faults fault(s) in the README and docs/" >&2; exit 1; }
