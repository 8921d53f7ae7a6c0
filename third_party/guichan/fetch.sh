#!/usr/bin/env bash
# Fetches guichan's original source tarball through apt, once, into a cache outside the tree.
# The deb-src entries are derived at run time from the machine's own Debian sources and kept in a
# private apt directory: the system's apt lists are never touched and no host is named here.
# Prints the path of the verified tarball on stdout; every failure says what went wrong.
set -euo pipefail

readonly NAME=guichan_0.8.2.orig.tar.gz
readonly SHA256=eedf206eae5201eaae027b133226d0793ab9a287bfd74c5f82c7681e3684eeab
cache=${ZELVARAN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvaran}
tarball=$cache/$NAME

fail() { echo "guichan fetch: $*" >&2; exit 1; }
verify() { [ -f "$1" ] && echo "$SHA256  $1" | sha256sum --check --status; }

if verify "$tarball"; then
  echo "$tarball"
  exit 0
fi

mkdir -p "$cache" || fail "cannot create the cache folder $cache"
apt_dir=$(mktemp -d "$cache/apt.XXXXXX")
trap 'rm -rf "$apt_dir"' EXIT
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial"

# Turn every "deb" entry of the machine's sources into a "deb-src" entry of the same archive.
found=0
for src in /etc/apt/sources.list.d/*.sources; do
  [ -f "$src" ] || continue
  sed -E 's/^Types:.*$/Types: deb-src/' "$src" > "$apt_dir/sources.list.d/$(basename "$src")"
  found=1
done
for src in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$src" ] || continue
  grep -E '^[[:space:]]*deb[[:space:]]' "$src" | sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' \
    > "$apt_dir/sources.list.d/$(basename "$src").list" || true
  found=1
done
[ "$found" = 1 ] || fail "no Debian sources found under /etc/apt to derive deb-src entries from"

apt_opts=(
  -o "Dir::Etc::SourceList=/dev/null"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache::Archives=$apt_dir/archives"
  -o "Dir::Cache::pkgcache="
  -o "Dir::Cache::srcpkgcache="
  -o "Debug::NoLocking=1"
)
apt-get "${apt_opts[@]}" -qq update >"$apt_dir/update.log" 2>&1 \
  || { cat "$apt_dir/update.log" >&2; fail "apt-get update of the deb-src entries failed"; }

# Only the original tarball is needed; the packaging tarball may not be served at all.
uri=$(apt-get "${apt_opts[@]}" source --print-uris -qq guichan 2>/dev/null \
      | tr -d "'" | awk -v n="$NAME" '$2 == n { print $1; exit }')
[ -n "$uri" ] || fail "apt knows no source package of guichan that ships $NAME"

/usr/lib/apt/apt-helper download-file "$uri" "$apt_dir/$NAME" "SHA256:$SHA256" >"$apt_dir/dl.log" 2>&1 \
  || { cat "$apt_dir/dl.log" >&2; fail "download of $NAME failed"; }
verify "$apt_dir/$NAME" || fail "$NAME does not have the expected SHA-256"
mv "$apt_dir/$NAME" "$tarball"
echo "$tarball"
