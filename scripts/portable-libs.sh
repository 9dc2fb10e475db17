# portable-libs.sh -- sourced by the portable release's build and its test:
# what its programs may ask of the player's system, and the check of it.

# The C library with its loader (the static C++ runtime's unwinder asks it
# for the loaded objects), X11 with the extensions every desktop has (XRandR
# tells the primary monitor), and ALSA.
PORTABLE_LIBS="libc.so.6 libm.so.6 ld-linux-x86-64.so.2 libX11.so.6 libXext.so.6 libXcursor.so.1 libXpm.so.4
libXxf86vm.so.1 libXrandr.so.2 libasound.so.2"
# The oldest C library meant: Ubuntu 22.04's, and Debian 12, Fedora 36 and
# SteamOS 3 have it or later.
PORTABLE_GLIBC=2.35

# check_portable PROGRAM: fails, saying why, when PROGRAM needs a library
# beyond those or a C library symbol of a later version.
check_portable() {
    for needed in $(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'); do
        case " $(echo $PORTABLE_LIBS) " in
        *" $needed "*) ;;
        *) echo "$0: $1 needs $needed, which a player's system may lack" >&2; return 1 ;;
        esac
    done
    newest=$(objdump -T "$1" | grep -o 'GLIBC_[0-9.]*' | sed 's/GLIBC_//' | sort -uV | tail -n 1)
    [ "$(printf '%s\n%s\n' "$newest" "$PORTABLE_GLIBC" | sort -V | tail -n 1)" = "$PORTABLE_GLIBC" ] || {
        echo "$0: $1 needs the C library $newest, later than $PORTABLE_GLIBC" >&2
        return 1
    }
}
