#!/usr/bin/env bash
# The layering rules of the design, checked on every test run: game code sees only host/ and the
# standard library; host/ never sees the game; Box2D and SDL stay behind host/ and platform/; the engine's
# internal headers (host/detail/, under the engine's private include folder) are for the engine and its
# own tests alone, which the compiler enforces, and no public engine header includes one; the testing
# helpers (tests/support/) never reach a program. Inside src/game/ the folders follow one order (see
# docs/conventions.md): a folder includes only itself and folders before it, so no cycle can form.
set -u
cd "$(dirname "$0")/.."
fail=0
report() { echo "layering: $1"; echo "$2"; fail=1; }
hits=$(grep -rnE '#include\s*[<"](SDL|box2d|nlohmann)' src/game 2>/dev/null)
[ -n "$hits" ] && report "src/game includes a library header" "$hits"
hits=$(grep -rnE '#include\s*"(game|content|platform|apps)/' src/host 2>/dev/null)
[ -n "$hits" ] && report "src/host includes a layer above it" "$hits"
hits=$(grep -rnE '#include\s*[<"](box2d|SDL)' src/host --include='*.h' 2>/dev/null)
[ -n "$hits" ] && report "a host header exposes Box2D or SDL" "$hits"
hits=$(grep -rnE '#include\s*"(content|platform|apps)/' src/game 2>/dev/null)
[ -n "$hits" ] && report "src/game includes a layer above it" "$hits"
# The platform serves the engine, in a window or in a page, and knows nothing of the game it runs.
hits=$(grep -rnE '#include\s*"(game|content|apps)/' src/platform 2>/dev/null)
[ -n "$hits" ] && report "src/platform includes the game or a program" "$hits"
# What both painters share, and the page's side, build without SDL; the browser's own calls stay in the
# files named for them (*_js.cpp, and the page program's exports), so the rest builds and is tested natively.
hits=$(grep -rnE '#include\s*[<"]SDL' src/platform/common src/platform/web src/apps/web 2>/dev/null)
[ -n "$hits" ] && report "the shared or the page's platform includes SDL" "$hits"
hits=$(grep -rlE '#include\s*[<"]emscripten' src 2>/dev/null | grep -vE '(_js\.cpp|^src/apps/web/web_main\.cpp)$')
[ -n "$hits" ] && report "a browser call outside the files named for them" "$hits"
hits=$(grep -rnE '#include\s*[<"]host/(detail|private)/' src/game src/content src/apps src/platform 2>/dev/null)
[ -n "$hits" ] && report "an engine-internal header (host/detail/) is included outside the engine" "$hits"
hits=$(grep -lE '#include\s*[<"]host/(detail|private)/' src/host/*.h 2>/dev/null)
[ -n "$hits" ] && report "a public engine header includes an engine-internal one" "$hits"
hits=$(grep -rnE 'host::detail::' src/game src/content src/apps src/platform 2>/dev/null)
[ -n "$hits" ] && report "a type of the engine's internals is named outside the engine" "$hits"
hits=$(grep -rnE '#include\s*[<"]support/' src 2>/dev/null)
[ -n "$hits" ] && report "a program includes a testing helper" "$hits"
# The game's course must not hang on the platform's libm, whose last bits differ from one C library to
# the next: the rules, the content, the programs and the engine take their elementary functions from
# host/math.h. The painter may use libm, as what it draws decides nothing. fmod and sqrt are exact.
libm='(sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|exp|exp2|expm1|log|log2|log10|log1p|pow|hypot|cbrt|erfc?|tgamma|lgamma)'
hits=$(grep -rnE "(std::|(^|[^:.>[:alnum:]_]))${libm}[fl]?\s*\(" src/game src/content src/apps src/host \
  --include='*.cpp' --include='*.h' 2>/dev/null | grep -v '^src/host/math_functions.cpp:')
[ -n "$hits" ] && report "the C library's elementary functions are called outside the painter (use host::mathf)" "$hits"

# Lowest first. Keep in step with the order in docs/conventions.md.
game_order="common behaviours progress achievements presentation sound input arena shell screens flow bonus"
# The headers a lower folder may still reach, each with the reason it is safe:
#   game/flow/current_level.h: the current level alone, with no include of the game, so reading it
#     pulls in nothing of the level flow.
allowed_up="game/flow/current_level.h"
rank() {
  local i=0 f
  for f in $game_order; do
    [ "$f" = "$1" ] && { echo $i; return; }
    i=$((i + 1))
  done
  echo -1
}
for dir in src/game/*/; do
  from=$(basename "$dir")
  [ "$(rank "$from")" -lt 0 ] && { report "src/game/$from has no place in the folder order" "$dir"; continue; }
done
hits=$(grep -rnoE '#include\s*"game/[a-z_]+/[^"]+"' src/game 2>/dev/null | while IFS= read -r line; do
  file=${line%%:*}
  header=${line#*\"}
  header=${header%\"}
  from=${file#src/game/}
  from=${from%%/*}
  to=${header#game/}
  to=${to%%/*}
  [ "$(rank "$to")" -le "$(rank "$from")" ] && continue
  printf '%s\n' "$allowed_up" | grep -qxF -e "$header" -e "$file:$header" && continue
  echo "$line"
done)
[ -n "$hits" ] && report "a game folder includes one after it in the folder order" "$hits"
exit $fail
