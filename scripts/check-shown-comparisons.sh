#!/usr/bin/env bash
# Fails when a test checks an equality with QVERIFY: QVERIFY(a == b) and QVERIFY(!(a == b))
# say only that the comparison failed, where QCOMPARE and QCOMPARE_NE show both values.
# A check against nullptr, or an equality within && , || or ?: , is left alone, as is one
# quoted in a comment (// or /* */) or a text (raw ones too).
# QCOMPARE on float or double compares fuzzily (qFuzzyCompare): a float that must be exact
# is checked with QCOMPARE_EQ, which compares with == and shows both values as well.
#   check-shown-comparisons.sh [tests folder]
set -eu
tests=${1:-tests}
hits=$(find "$tests" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 -r perl -0777 -ne '
  my @lines = split /\n/, $_;
  my $text = $_;
  # Texts (whose brackets are no code) and comments (which may quote such a check) blanked
  # in one pass from the left, so that whichever starts first hides the other: a text
  # holding "//", as an address does, is no comment, nor a quote mark in a comment the start
  # of a text. A raw text ends only at its own closing mark, whatever quote marks it holds;
  # a character may be a quote mark. What spans lines keeps its line ends, which number the
  # report.
  $text =~ s{((?<![\w])(?:u8|[uUL])?R"([^()\\\s"]{0,16})\(.*?\)\2"|"(?:[^"\\\n]|\\.)*")|
             \x27(?:[^\x27\\\n]|\\.)\x27|//[^\n]*|/\*.*?(?:\*/|\z)}
            {(defined $1 ? q{""} : q{ }) . "\n" x ($& =~ tr/\n//)}gsex;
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
  echo "Equalities checked with QVERIFY, whose failure shows neither value (use QCOMPARE or QCOMPARE_NE;"
  echo "QCOMPARE_EQ where a float or double must be exact):"
  echo "$hits"; exit 1
fi
echo "every equality is checked so that a failure shows both values"
