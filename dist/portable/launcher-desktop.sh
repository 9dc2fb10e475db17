
# --install-desktop puts this folder's desktop entry and icon among the
# player's own, so that the desktop's menu starts the game from here;
# --uninstall-desktop takes exactly them away again.
apps=$data_home/applications
icons=$data_home/icons/hicolor
case "${1:-}" in
--install-desktop)
    # The entry's Exec holds the launcher's absolute path in double quotes:
    # inside them ", `, $ and \ take a backslash, and the entry's own string
    # escapes double every backslash again. GLib finds no program whose path
    # holds a % (written %%), and no entry holds a line break.
    case "$self" in
    *%* | *"
"*)
        echo "ruvo: the desktop's menu cannot start a game in $here: move it to a path without % or line breaks" >&2
        exit 1
        ;;
    esac
    exec_path=$(printf '%s\n' "$self" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g')
    mkdir -p "$apps"
    while IFS= read -r line; do
        case "$line" in
        Exec=ruvo*) printf 'Exec="%s"%s\n' "$exec_path" "${line#Exec=ruvo}" ;;
        *) printf '%s\n' "$line" ;;
        esac
    done <"$here/share/applications/ruvo.desktop" >"$apps/ruvo.desktop.new"
    mv "$apps/ruvo.desktop.new" "$apps/ruvo.desktop"
    (cd "$here/share/icons/hicolor" && for icon in */apps/ruvo.*; do
        mkdir -p "$icons/${icon%/*}"
        cp "$icon" "$icons/$icon"
    done)
    echo "ruvo: the desktop's menu now starts $self"
    exit 0
    ;;
--uninstall-desktop)
    rm -f "$apps/ruvo.desktop"
    (cd "$here/share/icons/hicolor" && for icon in */apps/ruvo.*; do rm -f "$icons/$icon"; done)
    exit 0
    ;;
esac
