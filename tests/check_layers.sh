#!/usr/bin/env bash
# Each folder may include only itself and the layers beneath it, and only the engine
# (src/platform) may include SDL, GL, Bullet or SQLite headers.
set -u
src="$1/src"
order=(platform core controls parking "city custom" menu content app)
fail=0
rank() {
  local i=0
  for group in "${order[@]}"; do
    for l in $group; do [ "$l" = "$1" ] && { echo $i; return; }; done
    i=$((i + 1))
  done
  echo 99
}
while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  layer=${rel%%/*}
  mine=$(rank "$layer")
  while IFS= read -r inc; do
    target=${inc%%/*}
    theirs=$(rank "$target")
    [ "$theirs" = 99 ] && continue
    if [ "$theirs" -gt "$mine" ] || { [ "$theirs" = "$mine" ] && [ "$target" != "$layer" ]; }; then
      echo "$rel includes $inc: $layer may not depend on $target"
      fail=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  if [ "$layer" != platform ] && grep -qE '^#include <(SDL|epoxy|GL/|btBullet|Bullet|LinearMath|BulletDynamics|BulletCollision|sqlite3)' "$file"; then
    echo "$rel includes a library header that only src/platform may use"
    fail=1
  fi
done < <(find "$src" \( -name '*.h' -o -name '*.cpp' \) -print0)
[ $fail = 0 ] && echo "layers ok"
exit $fail
