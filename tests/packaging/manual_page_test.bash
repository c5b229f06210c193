#!/usr/bin/env bash
# The manual pages read without a warning, name themselves for whatis, and hold every command of
# hintloom-cli in its COMMANDS section with each of the command's options, and every option of
# the desktop programs: a new command or option fails here if the page misses it.
#
# The description format's page names every keyword, and hintloom-cli(1) points to it.
#
#   manual_page_test.bash HINTLOOM-CLI HINTLOOM-CLI.1.gz DESCRIPTION.5.gz
#       [HINTLOOM HINTLOOM.1.gz HINTLOOM-STUDIO HINTLOOM-STUDIO.1.gz]
set -uo pipefail
failures=0
fail() {
    printf 'FAILED: %s\n' "$1" >&2
    failures=$((failures + 1))
}

export LC_ALL=C.UTF-8 MANWIDTH=100

# The page as man shows it; fails the test on any warning of man or the formatter.
rendered() {
    local text warnings
    text=$(man --warnings -E UTF-8 -l "$1" 2>"$scratch") || fail "man cannot show $1"
    warnings=$(<"$scratch")
    [[ -z $warnings ]] || fail "man warns about $1: $warnings"
    lexgrog "$1" >/dev/null || fail "lexgrog finds no NAME line that whatis can read in $1"
    printf '%s\n' "$text"
}

# The lines of a subsection ("   convert") up to the next heading.
subsection() {
    awk -v name="   $1" '$0 == name { inside = 1; next }
        inside && (/^   [^ ]/ || /^[^ ]/) { exit }
        inside' <<<"$2"
}

# The options of a --help text ("-j,--jobs UINT" and "-h, --help" give -j, --jobs, -h, --help).
options_of() {
    grep -oE '^  (-[[:alnum:]-]+)(, ?-[[:alnum:]-]+)*' | tr ', ' '\n\n' | grep -- '^-'
}

scratch=$(mktemp)
trap 'rm -f "$scratch"' EXIT
cli=$1
page=$(rendered "$2")
commands=$("$cli" --help | sed -n '/^Subcommands:$/,/^$/s/^  \([^ ]*\).*/\1/p')
[[ -n $commands ]] || fail "$cli --help lists no command"
for command in $commands; do
    section=$(subsection "$command" "$(sed -n '/^COMMANDS$/,/^[A-Z]/p' <<<"$page")")
    [[ -n $section ]] || fail "hintloom-cli(1) has no COMMANDS subsection for $command"
    for option in $("$cli" "$command" --help | options_of); do
        grep -qe "$option\b" <<<"$section" ||
            fail "hintloom-cli(1) does not show $option under $command"
    done
done
for option in $("$cli" --help | options_of); do
    grep -qe "$option\b" <<<"$page" || fail "hintloom-cli(1) does not show $option"
done
grep -q 'hintloom-description(5)' <<<"$page" || fail "hintloom-cli(1) does not point to hintloom-description(5)"

description=$(rendered "$3")
for keyword in TITLE NUMBER WIDTH HEIGHT COLOUR COLOR COLUMNS ROWS; do
    grep -qw "$keyword" <<<"$description" || fail "hintloom-description(5) does not name $keyword"
done
grep -q '^EXAMPLE' <<<"$description" || fail "hintloom-description(5) has no EXAMPLE"
shift 3

while (($# >= 2)); do
    page=$(rendered "$2")
    program=$(basename "$1")
    # Started from a terminal without a desktop, the program still answers --help.
    for option in $(env -u DISPLAY -u WAYLAND_DISPLAY "$1" --help | options_of); do
        grep -qe "$option\b" <<<"$page" || fail "$program(1) does not show $option"
    done
    shift 2
done
((failures == 0)) && echo "the manual pages are complete and read without a warning"
exit $((failures > 0))
