#!/usr/bin/env bash
# Fails when the README or a page under docs/ names a commit that is not in the history of
# HEAD, so that every figure quoted there can be reproduced at its commit.
#   check-named-commits.sh [repository folder]
# A commit is named as a hexadecimal word of 7 to 40 characters with a digit and a letter.
set -eu
repo=${1:-.}
cd "$repo"
if ! git rev-parse --git-dir >/dev/null 2>&1; then
  echo "not a git checkout: the named commits cannot be checked"
  exit 0
fi
pages=(README.md)
[ -d docs ] && while IFS= read -r f; do pages+=("$f"); done < <(find docs -name '*.md' | sort)
failures=0
for page in "${pages[@]}"; do
  [ -f "$page" ] || continue
  while IFS=: read -r line word; do
    [[ $word =~ [0-9] && $word =~ [a-f] ]] || continue
    if ! git cat-file -e "$word^{commit}" 2>/dev/null ||
       ! git merge-base --is-ancestor "$word" HEAD 2>/dev/null; then
      echo "$page:$line: commit $word is not in the history of HEAD"
      failures=$((failures + 1))
    fi
  done < <(grep -noE '\b[0-9a-f]{7,40}\b' "$page" || true)
done
[ $failures -eq 0 ] || exit 1
echo "every commit named in ${pages[*]} is in the history"
