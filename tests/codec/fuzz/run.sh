#!/usr/bin/env bash
# Builds the codec's libFuzzer target with clang (the codec, the class library, the hex
# conversions of the serial component and the utility library's sources, under ASan and
# UBSan) and runs it for a bounded time.
#   run.sh [output folder] [seconds]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out=${1:-$root/build-codec-fuzz}
seconds=${2:-60}
cxx=${QX_FUZZ_CXX:-clang++}

compile=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
         -fno-sanitize-recover=undefined -Wall -Wextra -Werror -Wno-unused-command-line-argument -Wno-return-type-c-linkage
         -I"$root/platform" -I"$root" -I"$root/app")
sources=("$here"/CodecFuzz.cpp "$root"/app/codec/*.cpp "$root"/platform/vcl/core/*.cpp "$root"/platform/win32/*.cpp
         "$root"/serial/CommHex.cpp "$root"/utillib/*.cpp)

mkdir -p "$out/obj" "$out/corpus"
rm -f "$out"/obj/*.o
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -I{} sh -c \
  'f="$1"; shift; o="$0/obj/$(echo "$f" | tr / _).o"; exec "$@" -c "$f" -o "$o"' "$out" {} "$cxx" "${compile[@]}"
"$cxx" -fsanitize=fuzzer,address,undefined "$out"/obj/*.o -o "$out/codec_fuzz" -lpthread -ldl

cd "$out"
exec ./codec_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$out/" "$out/corpus" "$here/seeds"
