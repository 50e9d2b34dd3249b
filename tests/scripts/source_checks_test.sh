#!/usr/bin/env bash
# The source checks pass a sound tree and fail on each planted fault: an upward include,
# a window header in domain code, an upward library dependency, a Qt header in domain code,
# a commit named in the README or docs/ that is not in the history, an equality checked
# with QVERIFY (also beside a text holding "//", after a block comment or a raw text).
#   source_checks_test.sh <scripts folder> <scratch folder>
set -u
scripts=$1
work=$2
failures=0

# A small sound tree: every subsystem includes only what lies below it.
plant_sound_tree() {
  rm -rf "$work" && mkdir -p "$work/src"
  local s=$work/src
  mkdir -p "$s"/{platform,core/ui,indicators,chart/ui,chartwindow/ui,backtest,shell/ui,app}
  echo '#include <string>' > "$s/platform/files.h"
  printf '#include "platform/files.h"\n' > "$s/core/workspace.h"
  printf '#include <QWidget>\n#include "core/workspace.h"\n' > "$s/core/ui/window.h"
  printf '#include "core/workspace.h"\n' > "$s/indicators/rsi.h"
  printf '#include "indicators/rsi.h"\n' > "$s/chart/pane.h"
  printf '#include "chart/pane.h"\n#include "core/ui/window.h"\n' > "$s/chart/ui/dialog.h"
  printf '#include "chart/pane.h"\n' > "$s/chartwindow/driver.h"
  printf '#include "chartwindow/driver.h"\n#include "chart/ui/dialog.h"\n' > "$s/chartwindow/ui/window.h"
  printf '#include "chart/pane.h"\n#include "indicators/rsi.h"\n' > "$s/backtest/profit.h"
  printf '#include "backtest/profit.h"\n#include "chartwindow/driver.h"\n' > "$s/shell/state.h"
  printf '#include "shell/state.h"\n#include "chartwindow/ui/window.h"\n' > "$s/shell/ui/main.h"
  printf '#include "shell/ui/main.h"\n' > "$s/app/program.cpp"
  echo 'pk_subsystem(chartwindow DEPS core chart UI_DEPS chart_ui)' > "$s/chartwindow/CMakeLists.txt"
  echo 'pk_subsystem(shell DEPS chartwindow backtest UI_DEPS chartwindow_ui)' > "$s/shell/CMakeLists.txt"
  # Checks whose failure shows what differed, or that have nothing more to show.
  printf '%s\n' '// QVERIFY(a == b) quoted in a comment' 'QCOMPARE(lines, drawn);' 'QCOMPARE_NE(taken, before);' \
    'QVERIFY(window == nullptr);' 'QVERIFY2(a == b, "slot 1");' 'QVERIFY(live ? n == 1 : done);' \
    'QVERIFY(std::any_of(v.begin(), v.end(), [](int x) { return x == 1; }));' 'QVERIFY(a != b);' \
    'QVERIFY(text.contains("a == b"));' 'QCOMPARE_EQ(ratio, 0.1f);' \
    "QCOMPARE(mark, '\"');  // \"QVERIFY(a == b)\" is refused" > "$s/app/program_test.cpp"
  # Checks quoted in block comments and in raw texts, whose quote marks and "//" are no code.
  printf '%s\n' '/* QVERIFY(a == b); */ QCOMPARE(a, b);' '/* A check quoted over two lines:' \
    '   QVERIFY(a == b); */' 'QVERIFY(text.contains(R"(x == y")"));' \
    'const char* kSample = R"x(QVERIFY(a == b); "' 'QVERIFY(c == d);)x";' > "$s/app/quoted_checks_test.cpp"
}

# Runs `check` on the tree; `expect` is "pass" or a piece of the failure's report.
expect() {
  local name=$1 check=$2 want=$3 out rc
  out=$(bash "$scripts/$check" "$work/src" 2>&1)
  rc=$?
  if [ "$want" = pass ]; then
    [ $rc -eq 0 ] || { echo "$name: refused a sound tree: $out"; failures=$((failures + 1)); }
  elif [ $rc -eq 0 ]; then
    echo "$name: passed a planted fault"; failures=$((failures + 1))
  elif [[ $out != *"$want"* ]]; then
    echo "$name: expected a report with '$want', got: $out"; failures=$((failures + 1))
  fi
}

# Plants one line into a file of a fresh sound tree, then checks.
planted() {
  local name=$1 check=$2 file=$3 line=$4 want=$5
  plant_sound_tree
  mkdir -p "$(dirname "$work/src/$file")"
  echo "$line" >> "$work/src/$file"
  expect "$name" "$check" "$want"
}

plant_sound_tree
expect sound_layers check-layer-order.sh pass
expect sound_no_qt check-domain-no-qt.sh pass
expect sound_comparisons check-shown-comparisons.sh pass

planted core_includes_indicators check-layer-order.sh core/workspace.h '#include "indicators/rsi.h"' \
  'core/workspace.h:2: core includes indicators/rsi.h'
planted chartwindow_ui_includes_shell_ui check-layer-order.sh chartwindow/ui/window.h '#include "shell/ui/main.h"' \
  'chartwindow includes shell/ui/main.h'
planted chartwindow_includes_shell check-layer-order.sh chartwindow/driver.h '  #  include "shell/state.h"' \
  'chartwindow includes shell/state.h'
planted domain_includes_window check-layer-order.sh chart/pane.h '#include "core/ui/window.h"' \
  'domain code includes the window header core/ui/window.h'
planted backtest_includes_chartwindow check-layer-order.sh backtest/profit.h '#include "chartwindow/driver.h"' \
  'backtest includes chartwindow/driver.h'
planted backtest_includes_screening check-layer-order.sh backtest/profit.h '#include "screening/screen.h"' \
  'backtest includes screening/screen.h'
planted shell_includes_app check-layer-order.sh shell/ui/main.h '#include "app/program.h"' \
  'shell includes app/program.h'
planted upward_dependency check-layer-order.sh chartwindow/CMakeLists.txt 'pk_subsystem(x DEPS shell)' \
  'chartwindow depends on shell'
planted qt_in_domain_code check-domain-no-qt.sh chart/pane.h '#include <QPainter>' 'chart/pane.h'
planted equality_in_qverify check-shown-comparisons.sh app/program_test.cpp '    QVERIFY(lines == drawn);' \
  'app/program_test.cpp:12: QVERIFY(lines == drawn);'
planted inequality_in_qverify check-shown-comparisons.sh app/program_test.cpp 'QVERIFY(!(taken == before));' \
  'QVERIFY(!(taken == before));'
planted equality_beside_an_address check-shown-comparisons.sh app/program_test.cpp \
  'QVERIFY(url == QString("http://x"));' 'QVERIFY(url == QString("http://x"));'
planted equality_over_two_lines check-shown-comparisons.sh app/program_test.cpp \
  $'QVERIFY(rig.StoredLines(object, period) ==\n        drawn);' 'QVERIFY(rig.StoredLines(object, period) =='
planted equality_after_a_block_comment check-shown-comparisons.sh app/program_test.cpp \
  '/* from http://x */ QVERIFY(lines == drawn); /* b */' 'QVERIFY(lines == drawn); /* b */'
planted equality_below_a_block_comment check-shown-comparisons.sh app/program_test.cpp \
  $'/* one\n   two */\nQVERIFY(lines == drawn);' 'app/program_test.cpp:14: QVERIFY(lines == drawn);'
planted equality_after_a_raw_text check-shown-comparisons.sh app/program_test.cpp \
  'const char* kPage = R"(<a href="http://x">)"; QVERIFY(lines == drawn);' \
  'app/program_test.cpp:12: const char* kPage'
planted equality_below_a_raw_text check-shown-comparisons.sh app/program_test.cpp \
  $'const char* kTwo = R"(one\ntwo)";\nQVERIFY(lines == drawn);' 'app/program_test.cpp:14: QVERIFY(lines == drawn);'

# The named-commits check: a page naming a commit of the history passes, one naming a
# commit that is not there fails.
repo=$work/named-commits
rm -rf "$repo" && mkdir -p "$repo/docs"
git -C "$repo" init -q
echo '# Sample' > "$repo/README.md"
git -C "$repo" add README.md
git -C "$repo" -c user.name=check -c user.email=check@example.invalid commit -q -m first
head=$(git -C "$repo" rev-parse --short=7 HEAD)
echo "| figure | 1 ms | commit $head |" > "$repo/docs/performance.md"
out=$(bash "$scripts/check-named-commits.sh" "$repo" 2>&1) ||
  { echo "named_commits: refused a commit of the history: $out"; failures=$((failures + 1)); }
echo "Measured at commit 0badc0ffee1 on another branch." >> "$repo/README.md"
if out=$(bash "$scripts/check-named-commits.sh" "$repo" 2>&1); then
  echo "named_commits: passed a commit that is not in the history"; failures=$((failures + 1))
elif [[ $out != *"README.md:2: commit 0badc0ffee1"* ]]; then
  echo "named_commits: expected a report naming README.md:2, got: $out"; failures=$((failures + 1))
fi

if [ $failures -ne 0 ]; then
  echo "$failures source check case(s) failed"; exit 1
fi
echo "the source checks pass the sound trees and refuse every planted fault"
