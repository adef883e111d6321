#!/usr/bin/env bash
# scripts/check-docs against a table of small trees: each case changes one
# thing in a tree that is in order and names the exit code and the finding
# that the check must give.
#   check_docs_test.sh CHECK-DOCS
set -euo pipefail
check="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A tree in order: pages that link to each other's files and headings, and a
# man page with the reference's commands and options.
make_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/docs" "$work/tree/packaging" "$work/tree/scripts"
  cd "$work/tree"
  cat >README.md <<'EOF'
# Editor

```sh
scripts/demo    # the editor on the demo game
scripts/test    # every test
```

See [the reference](docs/cli.md), [its usage](docs/cli.md#usage-and-exit-status),
[the scripts](scripts/), [below](#where-the-game-is) and [the site](https://example.org/x).

## Where the game is
EOF
  cat >docs/cli.md <<'EOF'
# The command line: `inveditor-cli`

## Usage and exit status

```
inveditor-cli [--game DIR] show SAVE [--json]
inveditor-cli --help
```

Back to [the manual](../README.md#editor).
EOF
  cat >packaging/inveditor-cli.1 <<'EOF'
.TH INVEDITOR-CLI 1
.SH COMMANDS
.TP
.B show
Prints the slots.
.SH OPTIONS
.TP
.BI \-\-game " DIR"
The game folder.
.TP
.B \-\-json
JSON.
.TP
.BR \-h ", " \-\-help
Help.
EOF
}

failed=0
# expect NAME CODE FINDING CHANGE: the check on a tree in order with CHANGE
# made exits CODE and, unless FINDING is empty, prints it.
expect() {
  local name="$1" code="$2" finding="$3" change="$4"
  make_tree
  eval "$change"
  local out rc=0
  out="$(bash "$check" "$work/tree" 2>&1)" || rc=$?
  if [ "$rc" -ne "$code" ] || { [ -n "$finding" ] && [[ "$out" != *"$finding"* ]]; }; then
    echo "FAILED: $name: exit $rc, expected $code with \"$finding\"; it printed:"
    echo "$out"
    failed=1
  else
    echo "ok: $name"
  fi
}

expect "a tree in order" 0 "" ":"
expect "a link to a missing page" 1 "README.md:8: docs/none.md: no such file" \
  "sed -i 's|(docs/cli.md)|(docs/none.md)|' README.md"
expect "a link to a missing heading" 1 "no heading \"usage\" in README.md" \
  "sed -i 's|README.md#editor|README.md#usage|' docs/cli.md"
expect "a link to a heading of its own page that is gone" 1 "#where-the-game-is: no heading" \
  "sed -i 's|^## Where the game is|## Where the game lives|' README.md"
expect "links in code are no links" 0 "" \
  "printf '%s\n' '\`[x](gone.md)\`' '\`\`\`' '[y](gone.md)' '\`\`\`' >>README.md"
expect "the README's first screen without the test command" 1 \
  "README.md: scripts/test is not among the first 24 lines" \
  "sed -i '/^scripts\/test /d' README.md && printf '%.0s\n' {1..30} >>README.md && echo 'scripts/test    # every test' >>README.md"
expect "CONTRIBUTING.md is checked too" 1 "CONTRIBUTING.md:1: gone/: no such file" \
  "echo '[a folder](gone/)' >CONTRIBUTING.md"
expect "an option of the man page that the reference lacks" 1 \
  "docs/cli.md lacks --json, which packaging/inveditor-cli.1 lists" \
  "sed -i 's/ \[--json\]//' docs/cli.md"
expect "an option of the reference that the man page lacks" 1 \
  "packaging/inveditor-cli.1 lacks --dry-run, which docs/cli.md names" \
  "echo 'Also \`--dry-run\`.' >>docs/cli.md"
expect "a command of the reference that the man page lacks" 1 \
  "packaging/inveditor-cli.1 lacks items, which docs/cli.md names" \
  "sed -i 's/^inveditor-cli --help$/inveditor-cli [--game DIR] items SAVE/' docs/cli.md"
exit "$failed"
