#!/bin/bash
# padns.sh [--fifo PATH] [padfs options: --layout xbox|deck, --name NAME, --buttons N,
#          --unplugged] COMMAND [ARGS...]
# Runs COMMAND (as root) in private mount and process namespaces whose /dev/input holds the
# tests' stand-in gamepad: padfs's js0 (an Xbox-layout pad, or the Steam Deck's controls
# without Steam, through the kernel's joystick interface) and ctl. Feed it from inside
# through /dev/input/ctl, or from outside through the fifo (default /tmp/pad.fifo): one
# command a line, "button N 0|1", "axis N -32767..32767", "axes N V M W", "reset", "unplug",
# "plug"; PATH.state tells how far the game has read them (see padfs.c). The
# host's /dev is never touched: the namespace gets its own tmpfs /dev with the real device
# nodes bound back. Killing this script ends everything it started.
# Exits 77, saying why, where the machine cannot make the namespaces or mount FUSE.
HERE=$(cd "$(dirname "$0")" && pwd)
PADFS=${PADFS:-$HERE/padfs}
if [ "${PADNS_INSIDE:-}" != 1 ]; then
  for need in unshare mount; do
    command -v $need >/dev/null || { echo "padns: no $need" >&2; exit 77; }
  done
  [ -x "$PADFS" ] || { echo "padns: no padfs at $PADFS" >&2; exit 77; }
  [ -c /dev/fuse ] || { echo "padns: no /dev/fuse" >&2; exit 77; }
  unshare --mount --pid --fork --propagation private true 2>/dev/null ||
    { echo "padns: cannot make mount and process namespaces (root needed)" >&2; exit 77; }
  PADNS_HOST=$(readlink /proc/self/ns/mnt)
  [ -n "$PADNS_HOST" ] || { echo "padns: cannot tell mount namespaces apart" >&2; exit 77; }
  PADNS_INSIDE=1 PADNS_HOST=$PADNS_HOST PADFS=$PADFS exec unshare --mount --pid --fork --kill-child \
    --propagation private "$0" "$@"
fi
# Everything below remounts /dev: only ever in a mount namespace of its own.
HERE_NS=$(readlink /proc/self/ns/mnt)
if [ -z "${PADNS_HOST:-}" ] || [ -z "$HERE_NS" ] || [ "$HERE_NS" = "$PADNS_HOST" ]; then
  echo "padns: not in a mount namespace of its own" >&2; exit 77
fi
FIFO=/tmp/pad.fifo
PADFS_ARGS=()
while :; do
  case "${1:-}" in
    --fifo) FIFO=$2; shift 2 ;;
    --layout|--name|--buttons) PADFS_ARGS+=("$1" "$2"); shift 2 ;;
    --unplugged) PADFS_ARGS+=("$1"); shift ;;
    *) break ;;
  esac
done
set -e
# The work area is a tmpfs of the namespace's own: nothing of it outlives the namespace.
W=/mnt
mount -t tmpfs -o mode=700,size=1m padns-work "$W"; mkdir -p "$W/olddev" "$W/mnt"
mount --rbind /dev "$W/olddev"
mount -t tmpfs -o mode=755,size=1m padns-dev /dev
for n in null zero full random urandom tty fuse ptmx; do
  [ -e "$W/olddev/$n" ] || continue; touch /dev/$n; mount --bind "$W/olddev/$n" /dev/$n
done
mkdir /dev/pts /dev/shm /dev/input
mount --rbind "$W/olddev/pts" /dev/pts; mount --rbind "$W/olddev/shm" /dev/shm
ln -s /proc/self/fd /dev/fd; ln -s /proc/self/fd/0 /dev/stdin
ln -s /proc/self/fd/1 /dev/stdout; ln -s /proc/self/fd/2 /dev/stderr
"$PADFS" --fifo "$FIFO" "${PADFS_ARGS[@]}" "$W/mnt" -f 2>"$W/padfs.log" & PADFS_PID=$!
# A loaded machine can take long to start padfs: a minute before giving up.
for _ in $(seq 600); do [ -e "$W/mnt/ctl" ] && break; sleep 0.1; done
[ -e "$W/mnt/ctl" ] || { echo "padns: padfs did not mount:" >&2; cat "$W/padfs.log" >&2; exit 77; }
mount --bind "$W/mnt" /dev/input
set +e
"$@"; rc=$?
umount /dev/input; umount "$W/mnt" 2>/dev/null; kill $PADFS_PID 2>/dev/null; wait $PADFS_PID 2>/dev/null
exit $rc
