# Environment for running tests and the game from the scripts (sourced).
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "${XDG_RUNTIME_DIR}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/teselora-runtime.XXXXXX)
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
fi
# The tests set the game's scale themselves where they mean to; a player's own choice would
# change every picture they look at.
unset TESELORA_ESCALA
# Qt and fontconfig keep a few caches for the whole process; those are not our leaks.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp:print_suppressions=0"
# clang 14's sanitizer runtime mistakes a dynamic TLS block that happens to start 16 bytes into
# a page for glibc 2.19's layout, and its leak check then dies scanning a range that is not
# there ("Tracer caught signal 11") for no fault of the test, as memory happens to fall. It
# leaves dynamic TLS alone.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
