# Package sets the scripts need, installed with apt-get when running as
# root; otherwise the missing ones are named with the line to run.

declare -A ZORV_PACKAGES=(
    [build]="cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev"
    # The WinBoard stand-in's XBoard, its virtual display and two engines
    # that play reliably at fast time controls (the XBoard tests).
    [xboard]="xboard xvfb xauth fairymax phalanx"
)

ensure_packages() {
    local missing=()
    local package
    for package in ${ZORV_PACKAGES[$1]}; do
        dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
    else
        echo "Missing packages. Run: sudo apt-get install -y ${missing[*]}" >&2
        return 1
    fi
}
