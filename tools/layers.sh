#!/usr/bin/env bash
# Checks that the layers point one way. In the manager: domain includes nothing above it, store and
# scheduler stand on domain and include nothing of each other, the command line's jobs (cli) stand on
# them, the engine (the running program) on all of those, and the windows and dialogs on top; the
# dialogs never reach into the alarm editor or the main window, the editor never into the main window,
# and the small widgets both share stand on Qt alone. The alarm window program and the manager share
# only common/, which includes neither. Every folder of manager/ needs a rule here. Prints each include that
# breaks a rule and fails. With --self-test, plants a wrong include for every forbidden direction in a
# copy of the tree and fails unless each is caught.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

# layer and the layers it must not reach
rules=(
  "common:domain store scheduler cli engine sync widgets window dialogs editor alarm"
  "domain:store scheduler cli engine sync widgets window dialogs editor alarm"
  "store:scheduler cli engine sync widgets window dialogs editor alarm"
  "scheduler:store cli engine sync widgets window dialogs editor alarm"
  "cli:engine widgets window dialogs editor alarm"
  "engine:widgets window dialogs editor alarm"
  "sync:scheduler cli engine widgets window dialogs editor alarm"
  "widgets:domain store scheduler cli engine sync window dialogs editor alarm"
  "dialogs:window editor alarm"
  "editor:window alarm"
  "window:alarm"
  "alarm:domain store scheduler cli engine sync widgets window dialogs editor"
)

# The folder of a layer, from the root.
folderOf() {
  case "$1" in
  common | alarm) echo "$1" ;;
  *) echo "manager/$1" ;;
  esac
}

declare -A paths
for rule in "${rules[@]}"; do
  paths[${rule%%:*}]="$(folderOf "${rule%%:*}")"
done

# The names of the files of each layer folder ("folder|name"), read once per check.
declare -A names
listNames() {
  local folder name
  names=()
  for folder in "$1"/manager/* "$1"/alarm "$1"/common; do
    [ -d "$folder" ] || continue
    while IFS= read -r name; do
      names["$folder|$name"]=1
    done < <(find "$folder" -type f -printf '%f\n')
  done
}

# Whether a file named $2 lies anywhere in the layer folder $1.
holds() {
  [ -n "${names["$1|$2"]:-}" ]
}

# check ROOT [FILE]: every file of every layer, or the one given (after a check of the whole ROOT).
check() {
  local root="$1" only="${2:-}" bad=0 rule layer forbidden file inc base folder own other dir
  [ -n "$only" ] || listNames "$root"
  [ -n "$only" ] || for dir in "$root"/manager/*/; do
    dir="${dir%/}"
    dir="${dir##*/}"
    if ! printf '%s\n' "${rules[@]}" | grep -q "^$dir:"; then
      echo "manager/$dir: no rule in tools/layers.sh says what it may include"
      bad=1
    fi
  done
  for rule in "${rules[@]}"; do
    layer="${rule%%:*}"
    forbidden="${rule#*:}"
    own="$root/${paths[$layer]}"
    [ -d "$own" ] || continue
    [ -z "$only" ] || [[ "$only" == "$own/"* ]] || continue
    # One reader for the whole layer: "file<TAB>include" per include.
    while IFS=$'\t' read -r file inc; do
      base="${inc##*/}"
      for folder in $forbidden; do
        other="$root/${paths[$folder]}"
        # The alarm program has a window/ of its own: a path inside the layer is its own file.
        [[ "$inc" != *..* ]] && [ -e "$own/$inc" ] && continue
        # Reached by its folder, by a relative path, or by a bare name that only the other layer has.
        if [[ "$inc" == "$folder/"* || "$inc" == *"../$folder/"* ]] ||
          { [[ "$inc" != */* ]] && ! holds "$own" "$inc" && holds "$other" "$base"; }; then
          echo "${file#"$root"/}: $layer must not include $inc ($folder)"
          bad=1
        fi
      done
    done < <(if [ -n "$only" ]; then
      echo "$only"
    else
      find "$own" -type f \( -name '*.h' -o -name '*.cpp' \) | sort
    fi | xargs -r awk 'match($0, /^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^">]+[">]/) {
        s = substr($0, RSTART, RLENGTH); sub(/^[^<"]*[<"]/, "", s); sub(/[">]$/, "", s); print FILENAME "\t" s }')
  done
  return $bad
}

if [ "${1:-}" != "--self-test" ]; then
  check "$here"
  exit
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tree"
cp -r "$here/manager" "$here/alarm" "$here/common" "$scratch/tree/"
if ! check "$scratch/tree" >/dev/null; then
  echo "the tree as it is already breaks the rule"
  exit 1
fi
missed=0
mkdir "$scratch/tree/manager/unruled"
touch "$scratch/tree/manager/unruled/unruled.cpp"
if check "$scratch/tree" >/dev/null; then
  echo "not caught: a folder without a rule"
  missed=1
fi
rm -r "$scratch/tree/manager/unruled"
listNames "$scratch/tree"
for rule in "${rules[@]}"; do
  layer="${rule%%:*}"
  own="$scratch/tree/$(folderOf "$layer")"
  victim="$(find "$own" -maxdepth 1 -name '*.cpp' | sort | head -n1)"
  [ -n "$victim" ] || victim="$(find "$own" -name '*.cpp' | sort | head -n1)"
  for folder in ${rule#*:}; do
    other="$scratch/tree/$(folderOf "$folder")"
    # A header of the other layer whose name the victim's layer does not have.
    target=
    for candidate in $(cd "$other" && ls *.h *.cpp 2>/dev/null); do
      holds "$own" "$candidate" || { target="$candidate" && break; }
    done
    if [ -z "$target" ]; then
      echo "no file of $folder to plant in $layer"
      missed=1
      continue
    fi
    for spelling in "$folder/$target" "../$folder/$target" "$target"; do
      cp "$victim" "$scratch/saved"
      sed -i "1i #include \"$spelling\"" "$victim"
      if check "$scratch/tree" "$victim" >/dev/null; then
        echo "not caught: $layer including \"$spelling\""
        missed=1
      fi
      cp "$scratch/saved" "$victim"
    done
  done
done
exit $missed
