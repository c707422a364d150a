#!/usr/bin/env bash
# Checks that the manager's layers point one way: domain includes nothing above it, store and
# scheduler stand on domain and include nothing of each other; the command line's jobs (cli) stand on
# them all, below the windows. Prints each include that breaks the
# rule and fails. With --self-test, plants a wrong include for every forbidden direction in a copy of
# the tree and fails unless each is caught.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

# layer and the folders it must not reach
rules=(
  "domain:store scheduler window dialogs"
  "store:scheduler window dialogs"
  "scheduler:store window dialogs"
  "cli:window dialogs"
  "sync:scheduler window dialogs cli"
)

# check ROOT [FILE]: every file of every layer, or the one given.
check() {
  local manager="$1/manager" only="${2:-}" bad=0 rule layer forbidden file inc base folder
  for rule in "${rules[@]}"; do
    layer="${rule%%:*}"
    forbidden="${rule#*:}"
    for file in "$manager/$layer"/*.h "$manager/$layer"/*.cpp; do
      [ -e "$file" ] || continue
      [ -z "$only" ] || [ "$file" = "$only" ] || continue
      while IFS= read -r inc; do
        base="${inc##*/}"
        for folder in $forbidden; do
          # Reached by its folder, by a relative path, or by a bare name that only the other layer has.
          if [[ "$inc" == "$folder/"* || "$inc" == *"../$folder/"* ]] ||
            { [[ "$inc" != */* ]] && [ ! -e "$manager/$layer/$inc" ] && [ -e "$manager/$folder/$base" ]; }; then
            echo "${file#"$1"/}: $layer must not include $inc ($folder)"
            bad=1
          fi
        done
      done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]+)[">].*/\1/p' "$file")
    done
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
cp -r "$here/manager" "$scratch/tree/"
if ! check "$scratch/tree" >/dev/null; then
  echo "the tree as it is already breaks the rule"
  exit 1
fi
missed=0
for rule in "${rules[@]}"; do
  layer="${rule%%:*}"
  for folder in ${rule#*:}; do
    victim="$(ls "$scratch/tree/manager/$layer"/*.cpp | head -n1)"
    target="$(cd "$scratch/tree/manager/$folder" && ls *.h 2>/dev/null | head -n1)"
    [ -n "$target" ] || target="$(cd "$scratch/tree/manager/$folder" && ls *.cpp | head -n1)"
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
