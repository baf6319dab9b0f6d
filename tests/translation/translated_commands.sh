#!/usr/bin/env bash
# translated_commands.sh KORVEL PELVANE EXAMPLES LOCALEDIR: both programs' commands under German
# and French locales, with the build's catalogues: korvel check explains a red cell in the
# user's language, --help and the usage errors of both programs are translated (and fit 80
# columns), while --json and the exit statuses are exactly those of the C locale.
set -uo pipefail
korvel="$1"
pelvane="$2"
examples="$3"
export TEXTDOMAINDIR="$4"
unset LANGUAGE LC_MESSAGES LANG
failures=0
fail() {
  echo "FAIL [$locale]: $*" >&2
  failures=$((failures + 1))
}

# expect_same WHAT GOT WANTED
expect_same() {
  [ "$2" = "$3" ] || fail "$1:
--- wanted
$3
--- got
$2"
}

# in_locale LOCALE COMMAND...: runs COMMAND under LOCALE, standard error into standard output.
in_locale() {
  local l="$1"
  shift
  LC_ALL="$l" "$@" 2>&1
}

for locale in de_DE.UTF-8 fr_FR.UTF-8; do
  locale -a | grep -qix "${locale/UTF-8/utf8}" ||
    fail "the locale is not generated (scripts/setup.sh makes it)"
  case "$locale" in
    de_*)
      carol="Punktzahl 0
Zeile 5, Spalte 3: 12 liegt keinen Rösselsprung von 11 in Zeile 2, Spalte 6 entfernt"
      dave_bob="$examples/bob.txt: Punktzahl 0
$examples/bob.txt: Zeilen 1 und 2, Spalte 2: wieder die Augen 1 und 1, wie beim Dominostein in Zeilen 1 und 2, Spalte 1
$examples/dave.txt: Punktzahl 0
$examples/dave.txt: Zeile 2, Spalte 4: \`7u\` ist keine Augenzahl 1 bis 6 mit H oder U"
      korvel_usage="korvel: check: unbekannte Option '--bogus'
„korvel check --help“ liefert weitere Informationen."
      pelvane_usage="pelvane: unbekannter Befehl 'frob'
„pelvane --help“ liefert weitere Informationen."
      korvel_help_start="Aufruf: korvel"
      pelvane_help_start="Aufruf: pelvane                    das Fenster öffnen"
      ;;
    fr_*)
      carol="score 0
ligne 5, colonne 3 : 12 n’est pas à un saut de cavalier de 11 en ligne 2, colonne 6"
      dave_bob="$examples/bob.txt: score 0
$examples/bob.txt: lignes 1 et 2, colonne 2 : encore les points 1 et 1, comme le domino en lignes 1 et 2, colonne 1
$examples/dave.txt: score 0
$examples/dave.txt: ligne 2, colonne 4 : \`7u\` n’est pas un point de 1 à 6 suivi de H ou U"
      korvel_usage="korvel: check: option inconnue '--bogus'
Essayez « korvel check --help » pour plus d’informations."
      pelvane_usage="pelvane: commande inconnue 'frob'
Essayez « pelvane --help » pour plus d’informations."
      korvel_help_start="Utilisation : korvel"
      pelvane_help_start="Utilisation : pelvane                    ouvrir la fenêtre"
      ;;
  esac

  expect_same "korvel check explains the red cell" "$(in_locale "$locale" "$korvel" check "$examples/carol.txt")" "$carol"
  expect_same "korvel check names the files" \
    "$(in_locale "$locale" "$korvel" check "$examples/bob.txt" "$examples/dave.txt")" "$dave_bob"
  for f in "$examples"/*.txt; do
    LC_ALL="$locale" "$korvel" check "$f" >/dev/null 2>&1
    translated=$?
    LC_ALL=C "$korvel" check "$f" >/dev/null 2>&1
    in_c=$?
    expect_same "exit status of check ${f##*/}" "$translated" "$in_c"
  done
  expect_same "korvel check --json" "$(in_locale "$locale" "$korvel" check --json "$examples"/*.txt)" \
    "$(in_locale C "$korvel" check --json "$examples"/*.txt)"
  expect_same "pelvane play --json" "$(in_locale "$locale" "$pelvane" play --json RGBYRGBYRGBY)" \
    "$(in_locale C "$pelvane" play --json RGBYRGBYRGBY)"

  expect_same "korvel's usage error" "$(in_locale "$locale" "$korvel" check --bogus)" "$korvel_usage"
  LC_ALL="$locale" "$korvel" check --bogus >/dev/null 2>&1
  status=$?
  expect_same "exit status of a usage error" "$status" 2
  expect_same "pelvane's usage error" "$(in_locale "$locale" "$pelvane" frob)" "$pelvane_usage"
  expect_same "the first line of korvel --help" "$(in_locale "$locale" "$korvel" --help | head -n 1)" \
    "$korvel_help_start"
  expect_same "the first line of pelvane --help" "$(in_locale "$locale" "$pelvane" --help | head -n 1)" \
    "$pelvane_help_start"

  # Every help, translated and within 80 columns.
  for run in "$korvel" "$korvel check" "$korvel solve" "$korvel daily" "$pelvane" "$pelvane play" \
    "$pelvane search" "$pelvane solve" "$pelvane daily"; do
    # shellcheck disable=SC2086
    translated="$(in_locale "$locale" $run --help)"
    # shellcheck disable=SC2086
    [ "$translated" != "$(in_locale C $run --help)" ] || fail "$run --help is not translated"
    # wc -L counts characters as the terminal shows them, not bytes.
    widest="$(printf '%s\n' "$translated" | LC_ALL=C.UTF-8 wc -L)"
    [ "$widest" -le 80 ] || fail "$run --help is $widest columns wide"
  done
done

# LANGUAGE picks the language in every locale but C, so C.UTF-8 shows texts as written only
# without it.
locale=C.UTF-8
expect_same "korvel check under C.UTF-8 with LANGUAGE=de" \
  "$(LANGUAGE=de in_locale C.UTF-8 "$korvel" check "$examples/carol.txt" | head -n 1)" "Punktzahl 0"
expect_same "korvel check under C.UTF-8" \
  "$(in_locale C.UTF-8 "$korvel" check "$examples/carol.txt" | head -n 1)" "score 0"
locale=C
expect_same "korvel check under C with LANGUAGE=de" \
  "$(LANGUAGE=de in_locale C "$korvel" check "$examples/carol.txt" | head -n 1)" "score 0"

[ "$failures" -eq 0 ] && echo "both programs speak German and French; JSON and exit statuses as under C"
exit $((failures > 0))
