#!/bin/sh
# The holes left between the pieces of the assembled puzzle, for every shape at 3, 8 and 20
# pieces a side on a 320 x 240, a 1024 x 768 and a 1842 x 1064 picture (the largest working
# image on a 1920 x 1080 screen), through the cut-inspection tool. Every shape must cover the
# target area exactly, and no irregular piece may hold a pixel beyond its outline.
#
#     tests/imaging/holes.sh path/to/teselora-cut [WORKDIR]
set -eu
cut=$1
work=${2:-$(mktemp -d)}
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$work/xdg
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 0700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
fi

"$cut" --sample 320 240 "$work/320x240.bmp"
"$cut" --sample 1024 768 "$work/1024x768.bmp"
"$cut" --sample 1842 1064 "$work/1842x1064.bmp"

# A picture that cannot be loaded is refused with a message and a non-zero status.
printf 'not a picture' > "$work/broken.bmp"
if "$cut" "$work/broken.bmp" 8 0 "$work/broken" 2> "$work/broken.err"; then
    echo "FAIL: a broken picture was accepted"; exit 1
fi
grep -q "cannot load picture" "$work/broken.err" || { echo "FAIL: no message for a broken picture"; exit 1; }

failed=0
printf '%-8s %5s %10s %7s %7s %8s\n' shape pieces picture holes target outside
for size in 320x240 1024x768 1842x1064; do
    for shape in 0 1 2 3 4 5; do
        for n in 3 8 20; do
            out="$work/$size-$shape-$n"
            "$cut" "$work/$size.bmp" "$n" "$shape" "$out" > "$out.txt"
            holes=$(sed -n 's/^holes=//p' "$out.txt")
            w=$(sed -n 's/^AnchoImagen=//p' "$out.txt")
            h=$(sed -n 's/^AltoImagen=//p' "$out.txt")
            area=$((w * h))
            outside=$(sed -n 's/^outside=//p' "$out.txt")
            printf '%-8s %5s %10s %7s %7s %8s\n' "$shape" "${n}x$n" "$size" "$holes" "$area" "${outside:--}"
            if [ "$holes" -ne 0 ]; then
                echo "FAIL: shape $shape leaves $holes holes"; failed=1
            fi
            if [ "$shape" = 1 ] && [ "${outside:-1}" -ne 0 ]; then
                echo "FAIL: irregular pieces hold $outside pixels beyond their outlines"; failed=1
            fi
        done
    done
done
exit $failed
