#!/usr/bin/env bash
# Checks of Vendriks as an installed desktop program, run by CTest:
#   check.sh WHAT SOURCE-DIR BUILD-DIR WORK-DIR APP-ID
# WHAT is one of:
#   install        an install into a DESTDIR under prefix /usr holds exactly
#                  the files of installed_files.txt (and stays for the next two)
#   desktop_entry  desktop-file-validate passes the installed menu entry
#   metainfo       appstreamcli passes the installed metainfo, whose
#                  screenshots are the README's pictures
#   launcher       installed under another prefix, the menu entry's command
#                  starts the program in the data folder, made when missing
#   deb            cpack makes the Debian package with the same files and its
#                  dependencies, and lintian finds no error or warning in it;
#                  each pedantic or info tag it still finds is one the
#                  README's packaging section names and explains
set -euo pipefail

what=$1 source_dir=$2 build_dir=$3 work=$4 app_id=$5
here=$(cd "$(dirname "$0")" && pwd)
stage=$work/stage

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Files (and links) under a tree, as absolute paths below it, sorted.
files_under() {
  (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\.||' | LC_ALL=C sort)
}

expected_files() {
  LC_ALL=C sort "$here/installed_files.txt"
}

same_lists() {
  local label=$1 expected=$2 actual=$3
  if ! diff -u <(echo "$expected") <(echo "$actual"); then
    fail "$label holds other files than installed_files.txt (diff above: - expected, + found)"
  fi
}

# Fails on any message of the tool but its notes ("I:" infos of appstreamcli).
quiet_pass() {
  local label=$1
  shift
  local output
  if ! output=$("$@" 2>&1); then
    echo "$output" >&2
    fail "$label"
  fi
  if echo "$output" | grep -E '^(E|W):|error|warning' >/dev/null; then
    echo "$output" >&2
    fail "$label reports errors or warnings"
  fi
  echo "$output"
}

entry_key() {
  sed -n "s/^$2=//p" "$1" | head -n 1
}

case $what in
install)
  rm -rf "$stage"
  mkdir -p "$stage"
  DESTDIR=$stage cmake --install "$build_dir" --prefix /usr >/dev/null
  same_lists "the install into $stage" "$(expected_files)" "$(files_under "$stage")"
  [ -x "$stage/usr/bin/vendriks" ] || fail "the launcher is not executable"
  [ -x "$stage/usr/libexec/vendriks/vendriks" ] || fail "the program is not executable"
  [ -x "$stage/usr/bin/vendriks-export" ] || fail "the export command is not executable"
  [ -x "$stage/usr/bin/vendriks-import" ] || fail "the import command is not executable"
  ;;

desktop_entry)
  entry=$stage/usr/share/applications/$app_id.desktop
  quiet_pass "desktop-file-validate $entry" desktop-file-validate "$entry"
  [ "$(entry_key "$entry" Exec)" = /usr/bin/vendriks ] || fail "Exec is not the installed launcher"
  [ "$(entry_key "$entry" Icon)" = "$app_id" ] || fail "Icon is not $app_id"
  [ -f "$stage/usr/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "no icon named by the entry"
  echo "menu entry: valid"
  ;;

metainfo)
  metainfo=$stage/usr/share/metainfo/$app_id.metainfo.xml
  quiet_pass "appstreamcli validate $metainfo" appstreamcli validate --no-net --pedantic "$metainfo"
  grep -F "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" >/dev/null ||
    fail "the metainfo does not launch $app_id.desktop"
  # Every picture of the README is a screenshot with the same caption.
  pictures=0
  while IFS=$'\t' read -r caption path; do
    pictures=$((pictures + 1))
    grep -F "<caption>$caption</caption>" "$metainfo" >/dev/null || fail "no screenshot captioned \"$caption\""
    grep -E "<image>https://[^<]*/$path</image>" "$metainfo" >/dev/null || fail "no screenshot image named $path"
  done < <(sed -n 's/^!\[\([^]]*\)\](\([^)]*\)).*/\1\t\2/p' "$source_dir/README.md")
  [ "$pictures" -gt 0 ] || fail "the README shows no picture"
  [ "$(grep -cE '<screenshot( |>)' "$metainfo")" -eq "$pictures" ] || fail "screenshots that the README does not show"
  echo "metainfo: valid, $pictures screenshot(s)"
  ;;

launcher)
  prefix=$work/prefix
  home=$work/home
  rm -rf "$prefix" "$home"
  mkdir -p "$home"
  cmake --install "$build_dir" --prefix "$prefix" >/dev/null
  entry=$prefix/share/applications/$app_id.desktop
  command=$(entry_key "$entry" Exec)
  [ "$command" = "$prefix/bin/vendriks" ] || fail "Exec is $command, not the launcher under $prefix"
  # Started as the menu starts it, with no data folder yet: the first person's
  # users file appears in the data folder once the login shows.
  for data_home in "" "$work/xdg-data"; do
    environment=(HOME="$home" QT_QPA_PLATFORM=offscreen)
    if [ -z "$data_home" ]; then
      data_dir=$home/.local/share/vendriks
    else
      data_dir=$data_home/vendriks
      environment+=(XDG_DATA_HOME="$data_home")
    fi
    rm -rf "$data_dir"
    (cd / && exec env -u XDG_DATA_HOME "${environment[@]}" "$command") >"$work/launcher.log" 2>&1 &
    pid=$!
    for _ in $(seq 1 100); do
      [ -f "$data_dir/Vendriks.usr" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -f "$data_dir/Vendriks.usr" ] || { cat "$work/launcher.log" >&2; fail "no users file in $data_dir"; }
    [ "$(stat -c %a "$data_dir")" = 700 ] || fail "the data folder $data_dir is open to others"
    echo "started from the menu entry: works in $data_dir"
  done
  ;;

deb)
  out=$work/deb
  rm -rf "$out"
  mkdir -p "$out"
  (cd "$out" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out" >/dev/null)
  debs=("$out"/vendriks_*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no vendriks_*.deb"
  deb=${debs[0]}
  contents=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sed 's|^\.||' | LC_ALL=C sort)
  same_lists "the package $deb" "$(expected_files)" "$contents"
  [ "$(dpkg-deb -f "$deb" Package)" = vendriks ] || fail "the package is not named vendriks"
  depends=$(dpkg-deb -f "$deb" Depends)
  for needed in libqt6widgets6 libqt6svg6 libqt6charts6 libc6 fonts-liberation; do
    echo "$depends" | grep -E "(^|, )$needed( |,|$)" >/dev/null || fail "Depends lacks $needed: $depends"
  done
  echo "package: $(basename "$deb"), depends on $depends"
  # Debian's own checker, as a distribution packager runs it.
  if ! report=$(lintian --pedantic --info --fail-on error,warning "$deb" 2>&1); then
    echo "$report" >&2
    fail "lintian finds errors or warnings in $deb"
  fi
  echo "$report"
  packaging_notes=$(sed -n '/^## Packaging/,/^## /p' "$source_dir/README.md")
  while read -r tag; do
    echo "$packaging_notes" | grep -F "\`$tag\`" >/dev/null ||
      fail "lintian reports $tag, which the README's packaging section does not explain"
  done < <(echo "$report" | sed -n 's/^[PI]: [^:]*: \([^ ]*\).*/\1/p' | sort -u)
  echo "lintian: no error or warning"
  ;;

*)
  fail "unknown check: $what"
  ;;
esac
