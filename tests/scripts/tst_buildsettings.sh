#!/usr/bin/env bash
# kelvane_configure on a folder made by each script there was: what it says, the
# generator and flags it leaves, and that a second command builds nothing again.
#   tst_buildsettings.sh <scripts/build-settings>
set -euo pipefail
settings=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$work/src
mkdir -p "$here"
# C++ alone: the settings' C flags are cached all the same, and each folder made
# afresh costs one compiler's detection, not two.
printf 'cmake_minimum_required(VERSION 3.25)\nproject(probe CXX)\nadd_executable(probe main.cpp)\n' > "$here/CMakeLists.txt"
echo 'int main() { return 0; }' > "$here/main.cpp"
# A PATH without ninja: the machine without Ninja.
noninja=$work/noninja
mkdir -p "$noninja"
# One ln per folder of PATH (not one per command), the earlier folder's command first.
for d in ${PATH//:/ }; do
  take=()
  for f in "$d"/*; do
    n=${f##*/}
    [ "$n" = ninja ] || [ -e "$noninja/$n" ] || [ ! -e "$f" ] || take+=("$f")
  done
  [ ${#take[@]} -eq 0 ] || ln -s -t "$noninja" "${take[@]}" 2>/dev/null || true
done
. "$settings"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cached() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }
# case | how the folder was made before ("" = no folder) | PATH | the line said | generator after
ninja_gen=Ninja
command -v ninja >/dev/null || ninja_gen="Unix Makefiles"
cases=(
  "new||$PATH|the first build takes some minutes|$ninja_gen"
  "old run-demo|-G;Unix Makefiles;-DCMAKE_BUILD_TYPE=Debug|$PATH|was made with Unix Makefiles; it is configured afresh|$ninja_gen"
  "same settings|-G;$ninja_gen;-DCMAKE_BUILD_TYPE=Debug;-DCMAKE_C_FLAGS_DEBUG=-g1;-DCMAKE_CXX_FLAGS_DEBUG=-g1|$PATH|building in|$ninja_gen"
  "full debug information|-G;$ninja_gen;-DCMAKE_BUILD_TYPE=Debug|$PATH|C++ flags '-g'; it takes the demo's and the tests' settings|$ninja_gen"
  "optimised|-G;$ninja_gen;-DCMAKE_BUILD_TYPE=Release|$PATH|holds an optimised (Release) build|$ninja_gen"
  "no ninja, new||$noninja|the first build takes some minutes|Unix Makefiles"
  "no ninja, a Ninja folder|-G;$ninja_gen;-DCMAKE_BUILD_TYPE=Debug|$noninja|configured afresh for Unix Makefiles|Unix Makefiles"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name before path said generator <<< "$c"
  [ "$name" = "no ninja, a Ninja folder" ] && [ "$ninja_gen" != Ninja ] && continue
  build=$work/build-${name//[^a-z]/_}
  if [ -n "$before" ]; then
    IFS=';' read -r -a args <<< "$before"
    cmake -S "$here" -B "$build" "${args[@]}" >/dev/null
    cmake --build "$build" >/dev/null
  fi
  out=$(PATH=$path kelvane_configure probe "$build" 2>&1) || fail "$name: configure failed: $out"
  [[ "$out" == *"$said"* ]] || fail "$name: said '$out', not '$said'"
  [ "$(cached "$build" CMAKE_GENERATOR)" = "$generator" ] || fail "$name: generator $(cached "$build" CMAKE_GENERATOR)"
  for v in CMAKE_BUILD_TYPE=Debug CMAKE_C_FLAGS_DEBUG=-g1 CMAKE_CXX_FLAGS_DEBUG=-g1; do
    [ "$(cached "$build" "${v%%=*}")" = "${v#*=}" ] || fail "$name: ${v%%=*} is $(cached "$build" "${v%%=*}")"
  done
  # Built once; the other command then configures alike and builds nothing.
  PATH=$path cmake --build "$build" >/dev/null
  again=$(PATH=$path kelvane_configure probe "$build" 2>&1)
  [[ "$again" == *"building in $build" ]] || fail "$name: the second command said '$again'"
  objects() { find "$build" -name '*.o' -printf '%p %T@\n' | sort; }
  first=$(objects)
  PATH=$path cmake --build "$build" >/dev/null
  [ -n "$first" ] && [ "$(objects)" = "$first" ] || fail "$name: the second build compiled again"
done
[ "$failures" = 0 ] && echo "all cases passed"
exit "$failures"
