#!/usr/bin/env bash
# The backends see the engine only through its public headers and the backend kit: no backend's
# build names engine/src, and no backend source includes a header that lives there.
#   backends_see_only_the_kit.sh ROOT [BACKEND]...     (default: every folder in engine/platform)
set -euo pipefail
root=$1
shift
backends=("$@")
if [ ${#backends[@]} -eq 0 ]; then
  for folder in "$root"/engine/platform/*/; do backends+=("$(basename "$folder")"); done
fi
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for backend in "${backends[@]}"; do
  folder="$root/engine/platform/$backend"
  [ -f "$folder/CMakeLists.txt" ] || { fail "$backend: no engine/platform/$backend/CMakeLists.txt"; continue; }
  if grep -nE 'engine/src|\.\./\.\./src' "$folder/CMakeLists.txt"; then fail "$backend: its build names engine/src"; fi
  while IFS= read -r source; do
    while IFS= read -r header; do
      [ -e "$(dirname "$source")/$header" ] && continue  # the backend's own
      [ -e "$root/engine/src/$header" ] && fail "${source#"$root"/} includes the core's internal $header"
    done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$source")
  done < <(find "$folder" -type f \( -name '*.cpp' -o -name '*.h' \))
done
[ "$failures" -eq 0 ] && echo "${backends[*]}: each sees the engine only through engine/include"
exit $(( failures > 0 ))
