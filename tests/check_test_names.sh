#!/usr/bin/env bash
# Every parameterised case carries a name made from its data. A case that GoogleTest can only
# number (Suite.Test/3) reaches the test log with its parameter's bytes, pointers included, so
# its name changes from one build to the next.
#   tests/check_test_names.sh <test program>...
set -euo pipefail

numbered=()
for program in "$@"; do
  listing=$("$program" --gtest_list_tests)
  while IFS= read -r name; do
    numbered+=("$(basename "$program"): $name")
  done < <(awk '/^[^ ]/ { suite = $1 }
                /^  [^ ]+\/[0-9]+( |$)/ { print suite $1 }' <<<"$listing")
done

if [[ ${#numbered[@]} -gt 0 ]]; then
  echo "cases named by their number only; give their suite a name generator (tests/case_names.h):"
  printf '  %s\n' "${numbered[@]}"
  exit 1
fi
echo "every parameterised case is named from its data"
