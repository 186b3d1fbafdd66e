#!/usr/bin/env bash
# Builds the libraries of the web build for WebAssembly from Debian's own source packages,
# the same versions the native build uses, into a folder keyed by those versions: a second
# run finds them and builds nothing. Prints the folder (an install prefix) on stdout.
# Usage: scripts/web-libs.sh CACHE_DIR
# The source packages come through an apt configuration of our own (a deb-src entry for
# each archive of the system's sources), so the system's apt setup is left as it is.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=${1:?cache folder}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
jobs=${TANKRAID_JOBS:-$(nproc 2>/dev/null || echo 2)}
# The game's services fetch on worker threads: every object of the program must be built
# for shared memory.
flags="-O2 -pthread"

# Source package of each library, through the development package the native build uses.
dev_packages=(zlib1g-dev libpng-dev libfreetype-dev libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libsdl2-ttf-dev libbox2d-dev nlohmann-json3-dev)
declare -A source_of version_of
order=()
for p in "${dev_packages[@]}"; do
  read -r src ver < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' "$p")
  source_of[$p]=$src
  version_of[$src]=$ver
  order+=("$src")
done

# sed reads to the end: emcc fails on a pipe closed early.
emcc_version=$(emcc --version | sed -n 1p)
key=$({ printf '%s\n' "$emcc_version"; for s in "${order[@]}"; do printf '%s=%s\n' "$s" "${version_of[$s]}"; done
  sha256sum < "${BASH_SOURCE[0]}"; } | sha256sum | cut -c1-16)
prefix="$cache/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
echo "Building the web libraries into $prefix:" >&2
for s in "${order[@]}"; do echo "  $s ${version_of[$s]}" >&2; done

work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src" "$prefix"

# deb-src entries for the archives the system installs from, in both of apt's formats.
sources="$work/apt/sources.list"
{
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'function flush() { if (types ~ /deb/ && uris != "") { n = split(suites, s, " ");
           for (i = 1; i <= n; i++) printf "deb-src %s%s %s %s\n", (key != "" ? "[signed-by=" key "] " : ""), uris, s[i], comps } ;
           types = uris = suites = comps = key = "" }
         /^[[:space:]]*$/ { flush(); next }
         /^Types:/ { types = $0 } /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); uris = $0 }
         /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
         /^Components:/ { sub(/^Components:[[:space:]]*/, ""); comps = $0 }
         /^Signed-By:/ { sub(/^Signed-By:[[:space:]]*/, ""); key = $0 }
         END { flush() }' "$f"
  done
} > "$sources"
apt_options=(-o "Dir::Etc::sourcelist=$sources" -o "Dir::Etc::sourceparts=-" -o "Dir::State::Lists=$work/apt/lists"
  -o "Dir::Cache=$work/apt/cache" -o "APT::Sandbox::User=root" -o "Debug::NoLocking=1")
apt-get "${apt_options[@]}" -qq update >&2
# The installed version where the archive still has it, else the archive's newest revision
# of the same upstream release (a later security fix).
declare -A built_version
for s in "${order[@]}"; do
  mkdir -p "$work/src/$s"
  if ! (cd "$work/src/$s" && apt-get "${apt_options[@]}" -qq source "$s=${version_of[$s]}" >&2 2>/dev/null); then
    rm -rf "${work:?}/src/$s" && mkdir -p "$work/src/$s"
    (cd "$work/src/$s" && apt-get "${apt_options[@]}" -qq source "$s" >&2)
  fi
  dsc=$(ls "$work/src/$s"/*.dsc)
  built_version[$s]=$(sed -n 's/^Version: //p' "$dsc")
  upstream() { local v=${1#*:}; echo "${v%-*}"; }
  if [ "$(upstream "${built_version[$s]}")" != "$(upstream "${version_of[$s]}")" ]; then
    echo "The archive has $s ${built_version[$s]}, not the installed ${version_of[$s]}" >&2
    exit 1
  fi
done

# The unpacked tree of a source package.
tree_of() {
  find "$work/src/$1" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

build() {
  local name=$1
  shift
  local src
  src=$(tree_of "$name")
  echo "Building $name" >&2
  emcmake cmake -S "$src" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "$@" >&2
  cmake --build "$work/build-$name" -j "$jobs" >&2
  cmake --install "$work/build-$name" >&2
}

# zlib's CMake project wants a Windows resource file Debian's source leaves out; its own
# configure script serves.
echo "Building zlib" >&2
(cd "$(tree_of zlib)" && CFLAGS="$flags" emconfigure ./configure --static --prefix="$prefix" >&2 &&
  emmake make -j "$jobs" install >&2)
# The zlib above, not the toolchain's own.
zlib=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")
build libpng1.6 "${zlib[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
# The zlib above: otherwise the library compiles its own copy in, which clashes with it.
build freetype "${zlib[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# PNG through libpng (which also writes screenshots), SVG through the library's own parser.
build libsdl2-image "${zlib[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
  -DPNG_PNG_INCLUDE_DIR="$prefix/include"
# The content's sounds are WAV files, which the library reads itself.
build libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
build libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
build box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON

for s in "${order[@]}"; do printf '%s %s\n' "$s" "${built_version[$s]}"; done > "$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
