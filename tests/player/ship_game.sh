#!/bin/sh
# Ships a game as the README's module section does, against an installed client alone, and plays it from an empty
# device. usage: ship_game.sh PREFIX GAME WORK [PLAYER OPTION...]
# GAME holds CMakeLists.txt (building mainhot.so, and Hotfix.so when it has a second module), content/, app/ and, when
# its scenes need more than its application package brings, shaders/builtin/. WORK gets the build, the packed content,
# the application package, the device and a log of each step. The exit code is the player's.
set -eu
prefix=$1 game=$2 work=$3
shift 3

launcher=
if command -v ccache >/dev/null; then
    launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
    export CCACHE_BASEDIR="$work" CCACHE_NOHASHDIR=1
fi
cmake -S "$game" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" $launcher \
    >"$work/build.log" 2>&1
cmake --build "$work/build" >>"$work/build.log" 2>&1

source="$work/source" package="$work/package"
mkdir -p "$source/Assets/data/code/hotupdate"
cp -r "$game/content/." "$source/"
cp "$(find "$work/build" -name mainhot.so)" "$source/Assets/data/code/hotupdate/mainhot.dll.bytes"
hotfix=$(find "$work/build" -name Hotfix.so)
[ -z "$hotfix" ] || cp "$hotfix" "$source/Assets/data/code/Hotfix.dll.bytes"
cp -r "$game/app" "$package"
cp -r "$prefix/share/ovix/launcher/builtin/." "$package/builtin/"
[ ! -d "$game/shaders/builtin" ] || cp -r "$game/shaders/builtin/." "$package/builtin/"

openssl genpkey -algorithm ed25519 -out "$work/key.pem" 2>/dev/null
"$prefix/bin/ovix-pack" "$source" "$work/content" --version 1 --sign-key "$work/key.pem" --module-suffix .dll.bytes \
    --metadata-modules --asset-list --settings "$package/settings.json" >"$work/pack.log" 2>&1

"$prefix/bin/ovix-devserver" --content "$work/content" --app "$package" --port-file "$work/devserver.port" \
    >"$work/devserver.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null || true' EXIT
tries=0
while [ ! -s "$work/devserver.port" ] && [ $tries -lt 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
status=0
"$prefix/bin/ovix-player" --package "$package" --data "$work/device" "$@" >"$work/player.log" 2>&1 || status=$?
exit $status
