#!/usr/bin/env python3
"""Medians and the target ratios of one kivo_bench run, from its JSON output.

    build/bench/kivo_bench --benchmark_enable_random_interleaving=true \
        --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
        --benchmark_out=run.json --benchmark_out_format=json
    python3 bench/ratios.py run.json
"""
import json
import sys


ORDER = [
    "BM_LoadT3G", "BM_LoadT3G_FirstInProcess", "BM_LoadT3G_Cold", "BM_T3gInfo_TinyFile",
    "BM_LoadObj_tinyobjloader", "BM_LoadObj_assimp",
    "BM_SaveScene", "BM_SaveScene_NoSync", "BM_WriteBytes", "BM_WriteBytes_NoSync",
    "BM_FormatCoordinates", "BM_ExportObj_assimp",
    "BM_ExportVrml", "BM_ExportVrml_NoSync", "BM_WriteBytes_Vrml", "BM_WriteBytes_Vrml_NoSync",
    "BM_ConvertT3GToVrml", "BM_RotateScene",
    "BM_DrawScene_NullGl", "BM_DrawScene_NullGl_ObjectColours",
    "BM_RenderFrame_Mesa", "BM_RenderFrame_Floor",
    "BM_RenderFrame_Mesa_ObjectColours", "BM_RenderFrame_Floor_ObjectColours",
]


def medians(path):
    with open(path) as f:
        run = json.load(f)
    found = {}
    for b in run["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"].split("/")[0]
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        found[name] = {
            "ms": b["real_time"] * scale,
            "bytes": b.get("bytes_per_second"),
            "items": b.get("items_per_second"),
        }
    return found


def main():
    m = medians(sys.argv[1])
    print("| benchmark | time (ms) | MiB/s | M vertices/s |")
    print("|---|---|---|---|")
    for name, v in sorted(m.items(), key=lambda item: ORDER.index(item[0]) if item[0] in ORDER else len(ORDER)):
        mib = f"{v['bytes'] / 2**20:,.1f}" if v["bytes"] else ""
        items = f"{v['items'] / 1e6:,.2f}" if v["items"] else ""
        print(f"| `{name}` | {v['ms']:,.2f} | {mib} | {items} |")

    def ratio(a, b, key):
        if a in m and b in m:
            return m[a][key] / m[b][key]
        return float("nan")

    print()
    rows = [
        ("warm load / tinyobjloader, vertices per second", "BM_LoadT3G", "BM_LoadObj_tinyobjloader", "items"),
        ("warm load / assimp, vertices per second", "BM_LoadT3G", "BM_LoadObj_assimp", "items"),
        ("warm load / tinyobjloader, bytes per second", "BM_LoadT3G", "BM_LoadObj_tinyobjloader", "bytes"),
        ("warm load / assimp, bytes per second", "BM_LoadT3G", "BM_LoadObj_assimp", "bytes"),
        ("cold load (t3g info) / warm load, time", "BM_LoadT3G_Cold", "BM_LoadT3G", "ms"),
        ("first load in a process / warm load, time", "BM_LoadT3G_FirstInProcess", "BM_LoadT3G", "ms"),
        ("SaveScene / WriteBytes, time", "BM_SaveScene", "BM_WriteBytes", "ms"),
        ("SaveScene_NoSync / WriteBytes_NoSync, time", "BM_SaveScene_NoSync", "BM_WriteBytes_NoSync", "ms"),
        ("ExportVrml / WriteBytes_Vrml, time (same bytes)", "BM_ExportVrml", "BM_WriteBytes_Vrml", "ms"),
        ("ExportVrml_NoSync / WriteBytes_Vrml_NoSync, time", "BM_ExportVrml_NoSync", "BM_WriteBytes_Vrml_NoSync", "ms"),
        ("WriteBytes / ExportVrml, bytes per second", "BM_WriteBytes", "BM_ExportVrml", "bytes"),
        ("WriteBytes_NoSync / ExportVrml_NoSync, bytes per second", "BM_WriteBytes_NoSync", "BM_ExportVrml_NoSync", "bytes"),
        ("SaveScene / assimp OBJ export, vertices per second", "BM_SaveScene", "BM_ExportObj_assimp", "items"),
        ("SaveScene / assimp OBJ export, bytes per second", "BM_SaveScene", "BM_ExportObj_assimp", "bytes"),
        ("ExportVrml / assimp OBJ export, vertices per second", "BM_ExportVrml", "BM_ExportObj_assimp", "items"),
        ("ExportVrml / assimp OBJ export, bytes per second", "BM_ExportVrml", "BM_ExportObj_assimp", "bytes"),
        ("frame / its floor, time", "BM_RenderFrame_Mesa", "BM_RenderFrame_Floor", "ms"),
        ("frame / its floor, one colour per object", "BM_RenderFrame_Mesa_ObjectColours", "BM_RenderFrame_Floor_ObjectColours", "ms"),
        ("DrawScene (null seam) / frame, time", "BM_DrawScene_NullGl", "BM_RenderFrame_Mesa", "ms"),
    ]
    print("| ratio | value |")
    print("|---|---|")
    for text, a, b, key in rows:
        print(f"| {text} | {ratio(a, b, key):.2f} |")


if __name__ == "__main__":
    main()
