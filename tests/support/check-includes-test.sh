#!/usr/bin/env bash
# The include check on a small tree under the real table: it names every wrong include and
# every file without a row, and passes what the table allows.
#   check-includes-test.sh ROOT
set -u
root=$(cd "$1" && pwd) || exit 2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/docs"
cp "$root/docs/includes.txt" "$tree/docs/"

# FILE|LINE|BAD: each file holds one include line; BAD says whether the check must name it.
cases=(
  'platform/raster/surface.h|#include <vector>|ok'
  'platform/raster/raster.cpp|#include "platform/raster/surface.h"|ok'
  'platform/raster/draw.cpp|#include <QImage>|bad'
  'platform/raster/paint.cpp|#include "../../core/comun.h"|bad'
  'platform/system/text.cpp|#include "platform/raster/surface.h"|bad'
  'platform/bmp/bmp.cpp|#include "platform/raster/surface.h"|ok'
  'platform/bmp/read.cpp|#include "platform/toolkit/form.h"|bad'
  'platform/toolkit/form.h|#include <QWidget>|ok'
  'platform/toolkit/form.cpp|#include "form.moc"|ok'
  'platform/toolkit/app.cpp|#include "shell/ventana.h"|bad'
  'platform/xprobe/main.cpp|#include <QtGui/QScreen>|ok'
  'core/comun.h|#include "platform/toolkit/form.h"|ok'
  'core/geometria.cpp|#include "shell/ventana.h"|bad'
  'core/tabla.cpp|#include "platform/bmp/bmp.h"|bad'
  'shell/ventana.h|#include "core/comun.h"|ok'
  'board/tablero.cpp|#include "shell/ventana.h"|ok'
  'imaging/carga.cpp|#include <QImage>|bad'
  'app/main.cpp|#include "shell/ventana.h"|ok'
  'tests/shell/arranque_test.cpp|#include "system/tempfolder.h"|ok'
  'tests/system/tempfolder.h|#include <gtest/gtest.h>|ok'
  'tests/toolkit/forms_test.cpp|#include <QWidget>|bad'
  'tests/toolkit/pictures_test.cpp|#include "imaging/carga.h"|bad'
  'bench/board/tablero_bench.cpp|#include <benchmark/benchmark.h>|ok'
  'bench/raster/raster_bench.cpp|#include <gtest/gtest.h>|bad'
  'tools/make-assets/canvas.cpp|#include "platform/raster/surface.h"|bad'
  'aids/sort.cpp|#include <vector>|bad'
)
for c in "${cases[@]}"; do
  IFS='|' read -r file line _ <<<"$c"
  mkdir -p "$tree/$(dirname "$file")"
  echo "$line" >"$tree/$file"
done

output=$("$root/tests/support/check-includes.sh" "$tree")
status=$?
failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$c"
  if grep -q "^$file[:]" <<<"$output"; then got=bad; else got=ok; fi
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $file ($line) judged $got, should be $expected"; failed=1
  fi
done
[ "$status" -eq 1 ] || { echo "FAIL: the check ended with $status, not 1"; failed=1; }
[ "$failed" -eq 0 ] || { echo "--- the check said:"; echo "$output"; exit 1; }
echo "the check names each of the wrong includes and passes the others"
