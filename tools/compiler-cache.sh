# Sourced by the build scripts (build.sh, sanitize.sh, fuzz.sh) after they set
# $root: compiles through ccache when it is installed, so that a build of a
# fresh clone, the sanitizer build and CI's next run take again what an
# earlier build of the same sources compiled. The cache is the user's own
# (ccache's default folder, or CCACHE_DIR when the caller set one), which CI
# on the same machine shares. Paths are taken relative to the checkout
# (CCACHE_BASEDIR, CCACHE_NOHASHDIR), so another clone or worktree hits too.
# The folders' libraries and the tests compile with precompiled headers,
# which ccache caches only when told that the header may carry macros of its
# own and that the files' times do not matter: the .gch is written just
# before the sources that include it.
# Sets compiler_cache to cmake's options for the launcher (empty without ccache,
# which clears a launcher an earlier configure set).
if command -v ccache > /dev/null 2>&1; then
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
    compiler_cache=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
else
    compiler_cache=(-DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_COMPILER_LAUNCHER=)
fi
