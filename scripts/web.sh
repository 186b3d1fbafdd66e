#!/usr/bin/env bash
# The web build: installs what is missing, builds the libraries (once per version) and the
# game for WebAssembly into build-web/, then serves the page, or tests it in a browser.
#   scripts/web.sh                 build only
#   scripts/web.sh --serve [PORT]  build, then serve on http://127.0.0.1:PORT/ (8080)
#   scripts/web.sh --test          build, then play it in headless chromium (tests/web/)
#   scripts/web.sh --install       only the Debian packages, the browser's included
#   scripts/web.sh --libs          only the libraries (CI builds them beside the native build)
#   --port N, --host H             where to serve (127.0.0.1). Browsers give a page the shared
#                                  memory it needs only over https or from the loopback host:
#                                  elsewhere, serve build-web/page over https with the headers
#                                  that scripts/web-serve.py sends.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=build
port=${TANKRAID_WEB_PORT:-8080}
host=127.0.0.1
while (($#)); do
  case "$1" in
    --serve) mode=serve; if [[ "${2:-}" =~ ^[0-9]+$ ]]; then port=$2; shift; fi ;;
    --port) port=${2:?port}; shift ;;
    --host) host=${2:?host}; shift ;;
    --test) mode=test ;;
    --libs) mode=libs ;;
    --install) mode=install ;;
    *) echo "web.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
  shift
done
build="$root/build-web"
jobs=${TANKRAID_JOBS:-$(nproc 2>/dev/null || echo 2)}

packages=(emscripten dpkg-dev python3)
if [ "$mode" = test ] || [ "$mode" = install ]; then packages+=(chromium python3-websockets); fi
"$root/scripts/install-missing.sh" "${packages[@]}"
if [ "$mode" = install ]; then exit 0; fi
# Debian's emscripten runs on Debian's node modules, which another node does not look for.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

prefix=$(TANKRAID_JOBS=$jobs "$root/scripts/web-libs.sh" "$build/libs")
if [ "$mode" = libs ]; then exit 0; fi
# The sprite atlas comes from the native build's packing tool (the native build's own folder).
TANKRAID_JOBS=$jobs TANKRAID_BUILD_TARGETS=sprite_atlas "$root/scripts/setup.sh" "$root/build" >/dev/null
# Libraries of other versions: what the last configuration found of them is stale.
if [ "$(cat "$build/libs-in-use" 2>/dev/null)" != "$prefix" ]; then
  rm -f "$build/CMakeCache.txt"
  echo "$prefix" > "$build/libs-in-use"
fi
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_PREFIX_PATH="$prefix" -DTANKRAID_WEB_ATLAS="$root/build/atlas" -DTANKRAID_TESTS=OFF \
  -DTANKRAID_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target tankraid

case "$mode" in
  serve) exec python3 "$root/scripts/web-serve.py" "$build/page" --port "$port" --host "$host" ;;
  test) exec "$root/tests/web/browser_test.py" --page "$build/page" --out "$build/test-output" ;;
esac
