# Package sets the scripts need, installed with apt-get when running as
# root; otherwise the missing ones are named with the one line to run.

declare -A ZORV_PACKAGES=(
    [build]="cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev liblemon-dev"
    # The WinBoard stand-in's XBoard, its virtual display and two engines
    # that play reliably at fast time controls (the XBoard tests).
    [xboard]="xboard xvfb xauth fairymax phalanx"
    # The four engines of the demo's round robin.
    [engines]="fairymax phalanx hoichess toga2 polyglot"
    # Outside readers of what a real run writes: the tourney PGN, the
    # HTML table (rendered headless), and the exported JSON and CSV
    # (Python's json and csv modules).
    [clients]="pgn-extract chromium python3"
    # An independent move generator: the perft counts of the openings'
    # legality check are compared with stockfish's.
    [perft]="stockfish"
    # The fuzz targets: clang with its fuzzer and sanitizer runtimes.
    [fuzz]="clang libclang-rt-14-dev"
    # The formatter the format check is pinned to.
    [format]="clang-format-14"
    # A private Slurm cluster for the Slurm tests and bench.
    [slurm]="slurmctld slurmd slurm-client munge"
    # The Windows build: the mingw-w64 cross-compiler with POSIX threads
    # (std::thread), wine to run its programs, GoogleTest's sources for its
    # unit tests, and zip and unzip for the users' package.
    [windows]="g++-mingw-w64-x86-64-posix wine wine64 googletest zip unzip"
)

# ensure_packages <set>...: installs what the sets lack (as root), or names
# the one apt-get line to run and fails.
ensure_packages() {
    local missing=()
    local set package
    for set in "$@"; do
        for package in ${ZORV_PACKAGES[$set]}; do
            dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
        done
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    # Sets may share packages: name each once.
    mapfile -t missing < <(printf '%s\n' "${missing[@]}" | awk '!seen[$0]++')
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
    else
        echo "Missing packages. Run: sudo apt-get install -y ${missing[*]}" >&2
        return 1
    fi
}
