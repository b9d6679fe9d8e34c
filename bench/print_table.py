#!/usr/bin/env python3
"""Prints the benchmark figures of one run folder (Google Benchmark JSON files) as a table:
figure, median, target, and the median's ratio to its bound (at most 1 meets the target)."""
import json
import pathlib
import sys

UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def bench_name(run_name):
    """The benchmark's name and arguments, without its options: "softwareFrame/750/1334"."""
    return "/".join(part for part in run_name.split("/") if ":" not in part and not part.endswith("_time"))


def medians(folder):
    """benchmark name and arguments -> the median aggregate's row."""
    rows = {}
    for path in sorted(folder.glob("*.json")):
        for row in json.loads(path.read_text())["benchmarks"]:
            if row.get("aggregate_name") == "median":
                rows[bench_name(row["run_name"])] = row
    return rows


def seconds(row):
    time = row["real_time"] if "manual_time" in row["run_name"] else row["cpu_time"]
    return time * UNIT_SECONDS[row["time_unit"]]


def show(value):
    if value >= 1e-3:
        return f"{value * 1e3:.2f} ms"
    return f"{value * 1e6:.2f} us"


# Frame sizes of the software frame benchmarks, and the drag frame's bound (frame copies) where it has one.
FRAME_SIZES = {"750/1334": None, "1170/2532": 3, "1440/2560": None, "2160/3840": None}


def frame_rows(rows):
    """Per frame size: the software frame redrawn whole and the drag frame, each as time, ns per pixel
    and ratio to the frame copy of that size in the same run, then the frame copy itself."""
    table = []
    for size, drag_bound in FRAME_SIZES.items():
        copy_row = rows[f"frameCopy/{size}"]
        copy, pixels, label = seconds(copy_row), copy_row["pixels"], size.replace("/", "x")
        for name, figure, bound in (("softwareFrame", "software frame, busiest screen, whole", 8),
                                    ("dragFrame", "software drag frame", drag_bound)):
            time = seconds(rows[f"{name}/{size}"])
            median = f"{show(time)}, {time / pixels * 1e9:.2f} ns/px, {time / copy:.1f} x copy"
            target = f"{bound} x frame copy = {show(bound * copy)}" if bound else ""
            table.append((f"{figure}, {label}", median, target, time / (bound * copy) if bound else None))
        table.append((f"frame copy (memcpy of the frame, same run), {label}",
                      f"{show(copy)}, {copy / pixels * 1e9:.2f} ns/px", "bound of the lines above", None))
    return table


def gpu_rows(folder):
    """The GPU renderer's rows (gpu_bench, busiest screen at 2160x3840), when it ran."""
    path = folder / "gpu_bench.json"
    if not path.exists():
        return []
    rows = {}
    for row in json.loads(path.read_text())["benchmarks"]:
        if row.get("aggregate_name") == "median":
            rows[row["run_name"].split("/iterations")[0]] = row
    frame = rows.get("gpuFrame/2160/3840")
    if not frame:
        return []
    build_submit = (frame["build_us"] + frame["submit_us"]) * 1e-6
    return [
        ("GPU frame 2160x3840: build + submit (our code)", show(build_submit), "0.2 ms", build_submit / 0.2e-3),
        ("GPU frame 2160x3840: draw calls", f"{frame['draw_calls']:g}", "8", frame["draw_calls"] / 8),
        ("GPU frame 2160x3840: bytes uploaded per frame after the first",
         f"{frame['uploaded_bytes_per_frame']:g} B", "0 B", None if frame["uploaded_bytes_per_frame"] == 0 else 2.0),
        ("GPU idle: frames drawn per idle second", f"{rows['gpuIdleFrame']['frames_drawn_per_idle_second']:g} frames",
         "0 frames", None if rows["gpuIdleFrame"]["frames_drawn_per_idle_second"] == 0 else 2.0),
    ]


def main():
    folder = pathlib.Path(sys.argv[1])
    rows = medians(folder)
    sized = [f"{n}/{size}" for size in FRAME_SIZES for n in ("softwareFrame", "dragFrame", "frameCopy")]
    missing = [n for n in sized + ["engineFrame", "idleFrame", "drop", "isGameOverNothingFits",
                                   "settingsStore", "slowestSave", "startUp"] if n not in rows]
    if missing:
        sys.exit(f"no median for {', '.join(missing)} in {folder}")
    idle = rows["idleFrame"]["frames_drawn_per_idle_second"]
    table = frame_rows(rows) + [
        ("engine frame, no rasterizing, busiest screen", show(seconds(rows["engineFrame"])),
         "50 us", seconds(rows["engineFrame"]) / 50e-6),
        ("idle: frames drawn per idle second", f"{idle:g} frames", "0 frames", None),
        ("a whole drop (touch to save and clearing start)", show(seconds(rows["drop"])), "1 ms",
         seconds(rows["drop"]) / 1e-3),
        ("isGameOver, nothing fits (worst case)", show(seconds(rows["isGameOverNothingFits"])),
         "20 us", seconds(rows["isGameOverNothingFits"]) / 20e-6),
        ("a whole save (store bench)", show(seconds(rows["settingsStore"])), "0.5 ms",
         seconds(rows["settingsStore"]) / 0.5e-3),
        ("slowest of 3000 saves in a row (journal checkpoints)", show(seconds(rows["slowestSave"])), "2 ms",
         seconds(rows["slowestSave"]) / 2e-3),
        ("start-up to the first game frame (process)", show(seconds(rows["startUp"])), "150 ms",
         seconds(rows["startUp"]) / 150e-3),
    ]
    table += gpu_rows(folder)
    print("| figure | median | target | ratio to bound |")
    print("|---|---|---|---|")
    met = idle == 0
    for name, median, target, ratio in table:
        if ratio is not None:
            met = met and ratio <= 1
        print(f"| {name} | {median} | {target} | {'' if ratio is None else f'{ratio:.2f}'} |")
    print("\nevery target met" if met else "\nTARGET MISSED")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
