#!/usr/bin/env bash
# Summarises a --frame-stats CSV per scene: frames, median and 99th-percentile whole-frame
# time, and the mean update and draw times, in milliseconds.
#   frame-stats.sh stats.csv
set -euo pipefail
file="${1:?usage: frame-stats.sh FILE.csv}"
printf '%-24s %8s %10s %10s %12s %10s\n' scene frames median_ms p99_ms mean_update mean_draw
tail -n +2 "$file" | sort -t, -k6,6 -k5,5n | awk -F, '
  function report() {
    if (n == 0) return
    median = frame[int((n - 1) / 2)]
    p99 = frame[int((n - 1) * 0.99 + 0.5)]
    printf "%-24s %8d %10.2f %10.2f %12.2f %10.2f\n", (scene == "" ? "(none)" : scene), n,
           median / 1000, p99 / 1000, update / n / 1000, draw / n / 1000
  }
  $6 != scene && NR > 1 { report(); n = 0; update = 0; draw = 0; split("", frame) }
  { scene = $6; frame[n] = $5; n++; update += $3; draw += $4 }
  END { report() }'
