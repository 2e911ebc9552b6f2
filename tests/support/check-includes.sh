#!/usr/bin/env bash
# Fails when a C++ file includes what the table of include directions does not allow its
# folder (docs/includes.txt, which says how to read it), or lies in a folder without a row.
#   check-includes.sh [ROOT [TABLE]]
# Includes are found as the compiler finds them: a quoted one beside the including file first,
# then in tests/ for the tests' files, then at the top of the tree.
set -u
root=$(cd "${1:-.}" && pwd) || exit 2
table=${2:-$root/docs/includes.txt}
[ -f "$table" ] || { echo "no table of include directions at $table"; exit 2; }

declare -A group=()   # group name -> its folders
row_folder=()         # one entry a folder of the left column...
row_allowed=()        # ...and what it may include, groups expanded
kinds=" QT GTEST BENCHMARK "

expand() {  # expand WORD... -> the words with group names replaced by their folders
  local w out=()
  for w in "$@"; do
    if [ -n "${group[$w]+x}" ]; then out+=(${group[$w]}); elif [ "$w" != - ]; then out+=("$w"); fi
  done
  echo "${out[*]}"
}

bad_table=0
while IFS= read -r line; do
  line=${line%%#*}
  [[ $line =~ ^[[:space:]]*$ ]] && continue
  if [[ $line =~ ^[[:space:]]*([A-Z]+)[[:space:]]*=(.*)$ ]]; then
    group[${BASH_REMATCH[1]}]=$(expand ${BASH_REMATCH[2]})
  elif [[ $line =~ ^([^:]+):(.*)$ ]]; then
    folders=${BASH_REMATCH[1]}
    allowed=$(expand ${BASH_REMATCH[2]})
    for w in $allowed; do
      if [[ $w =~ ^[A-Z]+$ && $kinds != *" $w "* ]]; then
        echo "$table: unknown name $w"; bad_table=1
      fi
    done
    for f in $folders; do row_folder+=("${f%/}"); row_allowed+=("$allowed"); done
  else
    echo "$table: cannot read the line: $line"; bad_table=1
  fi
done <"$table"
[ "$bad_table" -eq 0 ] || exit 2

# The helpers answer in $row, $path and $kind rather than on stdout: no subshell a call.
row_of() {  # row_of PATH: row = index of the longest folder holding PATH, or -1
  local i len=0
  row=-1
  for i in "${!row_folder[@]}"; do
    local f=${row_folder[$i]}
    if [[ $1 == "$f"/* && ${#f} -gt $len ]]; then row=$i; len=${#f}; fi
  done
}

normalize() {  # normalize PATH: path = PATH without "." and ".." steps (relative to the root)
  path=$1
  case $1 in */./* | ./* | *../*) ;; *) return ;; esac
  local part out=() IFS=/
  for part in $1; do
    case $part in
      "" | .) ;;
      ..) [ ${#out[@]} -gt 0 ] && unset 'out[-1]' ;;
      *) out+=("$part") ;;
    esac
  done
  path="${out[*]}"
}

kind_of() {  # kind_of HEADER: kind = the outside kind of a header not found in the tree, or ""
  case $1 in
    Q* | qpa/* | *.moc | moc_*) kind=QT ;;
    gtest/* | gmock/*) kind=GTEST ;;
    benchmark/*) kind=BENCHMARK ;;
    *) kind="" ;;
  esac
}

cd "$root" || exit 2
mapfile -t files < <(find . -mindepth 1 -type d \( -name '.*' -o -path './build*' \) -prune -o -type f \
  \( -name '*.cpp' -o -name '*.cc' -o -name '*.h' -o -name '*.hpp' -o -name '*.inc' \) -print \
  | sed 's|^\./||' | LC_ALL=C sort)
[ ${#files[@]} -gt 0 ] || { echo "no C++ file under $root"; exit 2; }

include_re='include[[:space:]]*([<"])([^">]+)'
declare -A row_cache=()
failures=0
for file in "${files[@]}"; do
  row_of "$file"
  if [ "$row" -lt 0 ]; then
    echo "$file: its folder has no row in $(basename "$table")"; failures=$((failures + 1)); continue
  fi
  row_cache[$file]=$row
done

while IFS= read -r hit; do
  file=${hit%%:*} rest=${hit#*:}
  number=${rest%%:*} text=${rest#*:}
  [ -n "${row_cache[$file]+x}" ] || continue
  own_row=${row_cache[$file]}
  [[ $text =~ $include_re ]] || continue
  quote=${BASH_REMATCH[1]} header=${BASH_REMATCH[2]}
  # Where the compiler finds it.
  target=""
  candidates=()
  [ "$quote" = '"' ] && candidates+=("${file%/*}/$header")
  [[ $file == tests/* ]] && candidates+=("tests/$header")
  candidates+=("$header")
  for c in "${candidates[@]}"; do
    if [ -f "$c" ]; then normalize "$c"; target=$path; break; fi
  done
  kind=""
  if [ -z "$target" ]; then
    kind_of "$header"
    # A header of the tree that is not there (yet) is still judged by its folder.
    if [ -z "$kind" ] && [ "$quote" = '"' ]; then
      row_of "$header"
      [ "$row" -ge 0 ] && { normalize "$header"; target=$path; }
    fi
    [ -z "$kind" ] && [ -z "$target" ] && continue  # the C++ and C libraries, the system's
  fi
  ok=""
  own=${row_folder[$own_row]}
  if [ -n "$target" ]; then
    [[ $target == "$own"/* ]] && ok=yes
    for a in ${row_allowed[$own_row]}; do [[ $target == "$a"/* ]] && ok=yes; done
    shown=$target
  else
    for a in ${row_allowed[$own_row]}; do [ "$a" = "$kind" ] && ok=yes; done
    shown="$header ($kind)"
  fi
  if [ -z "$ok" ]; then
    echo "$file:$number: includes $shown, which $own/ may not include"
    failures=$((failures + 1))
  fi
done < <(grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${files[@]}")

if [ "$failures" -gt 0 ]; then
  echo "$failures fault(s) against $table"
  exit 1
fi
echo "${#files[@]} files, every include as $(basename "$table") allows"
