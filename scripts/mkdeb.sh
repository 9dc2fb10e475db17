#!/bin/sh
# mkdeb.sh [OUT_DIR] -- builds the Debian package of the game: a build of its
# own with Debian's hardening flags and games layout, installed into a staging
# root, its dependencies computed from the binary. Leaves
# OUT_DIR/ruvo_VERSION_ARCH.deb (OUT_DIR is build/ by default) and prints its
# path last.
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "${1:-$src/build}"
out=$(cd "${1:-$src/build}" && pwd)
tree=$out/deb-build
# The packaging tools expect a source tree: debian/control and
# debian/changelog, with the package's root in debian/ruvo.
stage=$out/deb-stage
root=$stage/debian/ruvo
umask 022

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$src" -B "$tree" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DRUVO_GAMES_LAYOUT=ON -DRUVO_TESTS=OFF -DRUVO_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >&2
cmake --build "$tree" -j"$(nproc)" >&2

rm -rf "$stage"
mkdir -p "$stage/debian"
cp "$tree/dist/debian/control" "$tree/dist/debian/changelog" "$stage/debian/"
DESTDIR=$root cmake --install "$tree" >&2
game=$root/usr/lib/games/ruvo/ruvo
strip --remove-section=.comment --remove-section=.note "$game"
doc=$root/usr/share/doc/ruvo
mkdir -p "$doc"
cp "$src/dist/debian/copyright" "$doc/"
gzip -9n -c "$tree/dist/debian/changelog" >"$doc/changelog.gz"
gzip -9n "$root/usr/share/man/man6/ruvo.6"

cd "$stage"
mkdir debian/ruvo/DEBIAN
dpkg-shlibdeps -Tdebian/ruvo.substvars "$game"
dpkg-gencontrol -pruvo -Pdebian/ruvo -Tdebian/ruvo.substvars
(cd debian/ruvo && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | sort -z |
    xargs -0 md5sum) >debian/ruvo/DEBIAN/md5sums
deb=$out/ruvo_$(dpkg-parsechangelog -S Version)_$(dpkg --print-architecture).deb
dpkg-deb --root-owner-group --build debian/ruvo "$deb" >&2
echo "$deb"
