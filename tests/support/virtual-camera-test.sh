#!/usr/bin/env bash
# scripts/virtual-camera as a user runs it, in a private runtime folder: a
# camera plugged in under a name with spaces and a comma is offered by
# PipeWire under exactly that name.
set -euo pipefail
script="$(cd "$(dirname "$0")/../../scripts" && pwd)/virtual-camera"
dir=$(mktemp -d /tmp/vcam-XXXXXX)
trap '"$script" stop "$dir" >/dev/null 2>&1 || true; rm -rf "$dir"' EXIT
eval "$("$script" start "$dir" 320x240)"
name="Back Camera, Left"
"$script" plug "$dir" "$name"
# pw-cli at times ends before it has listed every node: asked again, up to 5 s.
for _ in $(seq 50); do
    pw-cli ls Node 2>/dev/null | grep -qF "node.description = \"$name\"" && exit 0
    sleep 0.1
done
echo "no camera node named \"$name\"" >&2
exit 1
