# Sourced by the window tests: drag FROM TO (design points "X Y") with the mouse in eight moves,
# through the caller's own at() from design points to screen pixels.
drag() {
    read -r fx fy <<<"$1"
    read -r tx ty <<<"$2"
    local moves=()
    for i in $(seq 1 8); do moves+=(mousemove $(at "$((fx + (tx - fx) * i / 8)) $((fy + (ty - fy) * i / 8))")); done
    xdotool mousemove $(at "$1") mousedown 1 "${moves[@]}" mouseup 1
}
