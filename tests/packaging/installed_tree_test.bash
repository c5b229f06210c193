#!/usr/bin/env bash
# Installs the build into a folder of its own and looks for what a Debian system expects of the
# package there, then has AppStream check the tree as a software centre would read it.
#
#   installed_tree_test.bash BUILD-FOLDER COMPLETIONS-FOLDER-UNDER-THE-PREFIX
set -uo pipefail
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$1" --prefix /usr >/dev/null || exit 1

expected=(
    bin/hintloom bin/hintloom-cli bin/hintloom-studio
    share/applications/io.github.hintloom.Hintloom.desktop
    share/applications/io.github.hintloom.HintloomStudio.desktop
    share/metainfo/io.github.hintloom.Hintloom.metainfo.xml
    share/metainfo/io.github.hintloom.HintloomStudio.metainfo.xml
    share/icons/hicolor/scalable/apps/hintloom.svg
    share/icons/hicolor/scalable/apps/hintloom-studio.svg
    share/mime/packages/hintloom.xml
    share/thumbnailers/hintloom.thumbnailer
    share/man/man1/hintloom.1.gz share/man/man1/hintloom-cli.1.gz
    share/man/man1/hintloom-studio.1.gz
    share/man/man5/hintloom-description.5.gz
    "$2/hintloom-cli"
    share/doc/hintloom/copyright share/doc/hintloom/changelog.gz share/doc/hintloom/README.md
)
for example in "$(dirname "$0")"/../../examples/*; do
    expected+=("share/doc/hintloom/examples/$(basename "$example")")
done
for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/hintloom.png"
        "share/icons/hicolor/${size}x${size}/apps/hintloom-studio.png")
done
failures=0
for path in "${expected[@]}"; do
    [[ -f $root/usr/$path ]] || { echo "FAILED: nothing installed at /usr/$path" >&2; failures=1; }
done
appstreamcli validate-tree --no-net "$root" || failures=1
exit $failures
