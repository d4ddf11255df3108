#!/usr/bin/env bash
# The codec's libFuzzer target: the codec, the class library, the hex conversions of the
# serial component and the utility library's sources, built with clang under ASan and UBSan.
#   run.sh build OUT            builds OUT/codec_fuzz
#   run.sh replay OUT           runs every input of the checked-in corpus (seeds/ and the
#                               inputs that once failed, regressions/), then a fixed number of
#                               inputs generated from a fixed seed: one commit, one result
#   run.sh explore OUT SECONDS  builds, then searches for that long from the corpus; inputs
#                               that add coverage go to OUT/corpus, an input that fails goes
#                               into regressions/ here, to be kept with its mend
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
mode=${1:?mode: build, replay or explore}
out=${2:-$root/build-codec-fuzz}
cxx=${QX_FUZZ_CXX:-clang++}
replay_runs=2000
replay_seed=1

# Compiles each file named on standard input into OUT/obj, with the flags given.
compile_each() {
  xargs -P "$(nproc)" -I{} sh -c \
    'f="$1"; shift; o="$0/obj/$(echo "$f" | tr / _).o"; exec "$@" -c "$f" -o "$o"' "$out" {} "$cxx" "$@"
}

build() {
  local common=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fno-sanitize-recover=undefined -Wall -Wextra -Werror
                -Wno-unused-command-line-argument -Wno-return-type-c-linkage -I"$root/platform" -I"$root" -I"$root/app")
  local guided=("$here"/CodecFuzz.cpp "$root"/app/codec/*.cpp "$root"/platform/vcl/core/*.cpp
                "$root"/serial/CommHex.cpp "$root"/utillib/*.cpp)
  # The Windows layer names temporary files at random; kept out of the coverage that guides
  # the generated inputs, it cannot change them, so one seed gives one run.
  local unguided=("$root"/platform/win32/*.cpp)
  mkdir -p "$out/obj"
  rm -f "$out"/obj/*.o
  printf '%s\n' "${guided[@]}" | compile_each "${common[@]}" -fsanitize=fuzzer-no-link,address,undefined
  printf '%s\n' "${unguided[@]}" | compile_each "${common[@]}" -fsanitize=address,undefined
  "$cxx" -fsanitize=fuzzer,address,undefined "$out"/obj/*.o -o "$out/codec_fuzz" -lpthread -ldl
}

case "$mode" in
  build)
    build
    ;;
  replay)
    # The first folder takes what the generated runs add; it starts empty every time, and it
    # is not read again while they run (-reload=0), so what they do depends on the seed alone.
    rm -rf "$out/replay"
    mkdir -p "$out/replay"
    exec "$out/codec_fuzz" -seed="$replay_seed" -runs="$replay_runs" -timeout=60 -reload=0 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$out/" "$out/replay" "$here/seeds" "$here/regressions"
    ;;
  explore)
    seconds=${3:?seconds}
    build
    mkdir -p "$out/corpus"
    exec "$out/codec_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$here/regressions/" "$out/corpus" "$here/seeds" "$here/regressions"
    ;;
  *)
    echo "run.sh: unknown mode $mode (build, replay or explore)" >&2
    exit 2
    ;;
esac
