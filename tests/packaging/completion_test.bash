#!/usr/bin/env bash
# What Tab offers in a folder of one file of each kind a command may read or write.
#
#   completion_test.bash BASH_COMPLETION COMPLETION HINTLOOM-CLI
set -uo pipefail
source "$(dirname "$0")/completion_support.bash" "$@"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
touch cat.txt DOG.TXT boat.non cat.tsq clue.png
mkdir puzzles

# words | what is offered, parted by spaces
cases=(
    '|check convert dump export import render suggest'
    '-|--help --version -h'
    'co|convert'
    'convert |DOG.TXT boat.non cat.txt puzzles'
    'convert -o |cat.tsq puzzles'
    'convert --output = |cat.tsq puzzles'
    'convert --encoding |utf-8 windows-1252'
    'convert --encoding = u|utf-8'
    'convert -j |'
    'convert cat.txt --st|--strict'
    'check |DOG.TXT boat.non cat.tsq cat.txt clue.png puzzles'
    'check --time-limit |'
    'check --no-solve --so|--solution'
    'dump |cat.tsq puzzles'
    'dump -o |DOG.TXT cat.txt puzzles'
    'import |boat.non clue.png puzzles'
    'import --output-dir |puzzles'
    'import --from |auto char-grid g non picture xml'
    'import --colours |'
    'export |DOG.TXT boat.non cat.tsq cat.txt clue.png puzzles'
    'export --to |char-grid description g html non pattern png xml'
    'render |DOG.TXT boat.non cat.tsq cat.txt clue.png puzzles'
    'render --format |pdf png svg'
    'suggest --depth |1 2'
    'suggest -o |DOG.TXT cat.txt puzzles'
    'frobnicate |'
)
for entry in "${cases[@]}"; do
    read -ra words <<<"${entry%%|*}"
    [[ ${entry%%|*} == *' ' || -z ${entry%%|*} ]] && words+=('')
    offered=$(complete_line "${words[@]}" | paste -sd ' ')
    [[ $offered == "${entry#*|}" ]] ||
        fail "hintloom-cli ${entry%%|*}<Tab> offers '$offered', not '${entry#*|}'"
done
((failures == 0)) && echo "every completion as expected"
exit $((failures > 0))
