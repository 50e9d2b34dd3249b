#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a subsystem above its own, when domain
# code (outside ui/) includes a window header, or when a library declares an upward dependency.
#   check-layer-order.sh [src folder]
set -eu
src=${1:-src}

# What each subsystem may use besides itself. The later subsystems (back-testing,
# screening, portfolio, monitoring, options) stand side by side above the chart and below
# the shell; the app assembles everything.
layers='
platform:
core: platform
indicators: platform core
chart: platform core indicators
chartwindow: platform core indicators chart
backtest: platform core indicators chart
screening: platform core indicators chart
portfolio: platform core indicators chart
monitoring: platform core indicators chart
options: platform core indicators chart
shell: platform core indicators chart chartwindow backtest screening portfolio monitoring options
app: platform core indicators chart chartwindow backtest screening portfolio monitoring options shell
'

# Lines "<file>:<line>:<included path>" for the includes, then "<file>:0:<library>" for the
# subsystem libraries each CMakeLists.txt names in pk_subsystem(...).
hits=$({
  grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src" |
    sed -E 's/^([^:]+):([0-9]+):[^"]*"([^"]+)".*/\1:\2:\3/' || true
  for lists in "$src"/*/CMakeLists.txt; do
    [ -f "$lists" ] || continue
    tr '\n' ' ' < "$lists" | grep -oE 'pk_subsystem\([^)]*\)' | tr '()' '  ' | tr -s ' ' '\n' |
      sed -E 's/_ui$//' | sort -u | sed "s|^|$lists:0:|" || true
  done
} | awk -v src="$src/" -v layers="$layers" '
  BEGIN {
    n = split(layers, rows, "\n")
    for (i = 1; i <= n; i++) {
      if (rows[i] == "") continue
      split(rows[i], parts, ":")
      known[parts[1]] = 1
      allowed[parts[1] " " parts[1]] = 1
      m = split(parts[2], below, " ")
      for (j = 1; j <= m; j++) allowed[parts[1] " " below[j]] = 1
    }
  }
  {
    first = index($0, ":"); rest = substr($0, first + 1); second = index(rest, ":")
    file = substr($0, 1, first - 1); line = substr(rest, 1, second - 1); target = substr(rest, second + 1)
    rel = substr(file, length(src) + 1)
    sub_ = rel; sub(/\/.*/, "", sub_)
    top = target; sub(/\/.*/, "", top)
    if (!(sub_ in known) || !(top in known)) next
    if (!((sub_ " " top) in allowed)) {
      if (line == 0) print rel ": " sub_ " depends on " top " (a layer above)"
      else print rel ":" line ": " sub_ " includes " target " (a layer above)"
    } else if (line != 0 && rel !~ /\/ui\// && target ~ /\/ui\// && sub_ != "app") {
      print rel ":" line ": domain code includes the window header " target
    }
  }')

if [ -n "$hits" ]; then
  echo "Includes against the layer order:"; echo "$hits"; exit 1
fi
echo "every include keeps the layer order"
