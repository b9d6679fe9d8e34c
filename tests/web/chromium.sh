#!/usr/bin/env bash
# Chromium for the browser tests, with the page's WebGL on SwiftShader, Chromium's software GL,
# drawn and composited in its GPU process. Two things differ from the plain flags:
# --enable-unsafe-swiftshader opts into SwiftShader (without it this Chromium still gives the
# context but warns on the page's console that the automatic fallback is deprecated), and
# --disable-gpu is dropped: with it the compositor reads every WebGL frame back, and the GL
# driver warns on the page's console that ReadPixels stalls it.
args=()
for argument in "$@"; do
  [ "$argument" = "--disable-gpu" ] || args+=("$argument")
done
exec "${GRIDZ_CHROMIUM:-/usr/bin/chromium}" --use-angle=swiftshader --enable-unsafe-swiftshader "${args[@]}"
