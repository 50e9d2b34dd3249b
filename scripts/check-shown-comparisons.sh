#!/usr/bin/env bash
# Fails when a test checks an equality with QVERIFY: QVERIFY(a == b) and QVERIFY(!(a == b))
# say only that the comparison failed, where QCOMPARE and QCOMPARE_NE show both values.
# A check against nullptr, or an equality within && , || or ?: , is left alone.
#   check-shown-comparisons.sh [tests folder]
set -eu
tests=${1:-tests}
hits=$(find "$tests" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 -r perl -0777 -ne '
  my @lines = split /\n/, $_;
  my $text = $_;
  $text =~ s{//[^\n]*}{}g;                      # comments, which may quote such a check
  $text =~ s{"(?:[^"\\\n]|\\.)*"}{""}g;         # texts, whose brackets are no code
  while ($text =~ /\bQVERIFY\s*(\((?:[^()]++|(?1))*\))/g) {
    my ($argument, $at) = ($1, $-[0]);
    $argument = substr($argument, 1, -1);
    $argument = $1 while $argument =~ /^\s*!?\s*\(((?:[^()]++|\((?1)\))*)\)\s*$/s;
    my $top = $argument;                          # the argument less its bracketed parts
    1 while $top =~ s/\([^()\[\]{}]*\)|\[[^()\[\]{}]*\]|\{[^()\[\]{}]*\}//g;
    next unless $top =~ /[^=!<>]==[^=]/;
    next if $top =~ /&&|\|\||\?|\bnullptr\b/;
    my $line = 1 + (substr($text, 0, $at) =~ tr/\n//);
    (my $shown = $lines[$line - 1]) =~ s/^\s+//;
    print "$ARGV:$line: $shown\n";
  }')
if [ -n "$hits" ]; then
  echo "Equalities checked with QVERIFY, whose failure shows neither value (use QCOMPARE or QCOMPARE_NE):"
  echo "$hits"; exit 1
fi
echo "every equality is checked so that a failure shows both values"
