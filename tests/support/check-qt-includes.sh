#!/usr/bin/env bash
# Fails when a source file outside platform/ includes a Qt header.
set -u
root=${1:-.}
cd "$root" || exit 2
hits=$(grep -rnE '^\s*#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/)' \
  --include='*.cpp' --include='*.h' --include='*.hpp' . \
  | grep -vE '^\./(platform|build[^/]*)/' || true)
if [ -n "$hits" ]; then
  echo "Qt headers included outside platform/:"
  echo "$hits"
  exit 1
fi
echo "no Qt header outside platform/"
