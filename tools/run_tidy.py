#!/usr/bin/env python3
"""Runs clang-tidy (the checkout's .clang-tidy) on every translation unit of the checkout listed in a
compile_commands.json and prints each finding once, as "path:line:col: message [check]" with paths
relative to the checkout, then a count per check. Exit status 1 when there is a finding.

    tools/run_tidy.py BUILD_DIR [--jobs N] [--cache DIR] [--report FILE]

Results are cached outside the checkout (default ${XDG_CACHE_HOME:-~/.cache}/egg-courier/tidy), one
file per translation unit, keyed by the unit's text, the text of every header of the checkout it
includes (followed through "..." includes), its compile command, .clang-tidy and the clang-tidy
version: a run after a change re-checks only the units that change can reach. System headers are not
part of the key; clear the cache after upgrading a library.
"""
import argparse
import collections
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
SOURCE_FOLDERS = ("app", "bench", "engine", "game", "tests", "tools")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
FINDING = re.compile(r"^(/[^:\n]+):(\d+):(\d+): (warning|error): (.*)$", re.MULTILINE)


def in_sources(path):
    relative = os.path.relpath(os.path.realpath(path), ROOT)
    return relative.split(os.sep)[0] in SOURCE_FOLDERS


def include_dirs(arguments, directory):
    dirs = []
    for i, arg in enumerate(arguments):
        value = None
        if arg in ("-I", "-isystem", "-iquote") and i + 1 < len(arguments):
            value = arguments[i + 1]
        elif arg.startswith("-I") and len(arg) > 2:
            value = arg[2:]
        if value:
            dirs.append(os.path.join(directory, value))
    return dirs


def project_headers(source, dirs):
    """Every header of the checkout that `source` reaches through quoted includes, sorted."""
    seen = set()
    pending = [source]
    while pending:
        path = pending.pop()
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
        except OSError:
            continue
        for name in INCLUDE.findall(text):
            for base in [os.path.dirname(path), ROOT] + dirs:
                candidate = os.path.realpath(os.path.join(base, name))
                if os.path.isfile(candidate):
                    if candidate.startswith(ROOT + os.sep) and candidate not in seen:
                        seen.add(candidate)
                        pending.append(candidate)
                    break
    return sorted(seen)


def cache_key(entry, arguments, salt):
    digest = hashlib.sha256(salt)
    # The checkout's own path is left out, so that every clone of the same tree shares the cache.
    digest.update(json.dumps([entry["directory"], arguments]).replace(ROOT, "<root>").encode())
    source = entry["file"]
    for path in [source] + project_headers(source, include_dirs(arguments, entry["directory"])):
        digest.update(os.path.relpath(path, ROOT).encode() + b"\0")
        with open(path, "rb") as f:
            digest.update(f.read())
    return digest.hexdigest()


def run_one(build_dir, entry, arguments, cache_dir, salt):
    key = cache_key(entry, arguments, salt)
    cached = os.path.join(cache_dir, key[:2], key)
    if os.path.isfile(cached):
        with open(cached, encoding="utf-8") as f:
            return f.read().replace("<root>", ROOT)
    folders = "|".join(SOURCE_FOLDERS)
    result = subprocess.run(
        ["clang-tidy", "-p", build_dir, "--quiet", f"--header-filter=/({folders})/", entry["file"]],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, cwd=ROOT)
    output = result.stdout
    os.makedirs(os.path.dirname(cached), exist_ok=True)
    temporary = f"{cached}.{os.getpid()}"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(output.replace(ROOT, "<root>"))
    os.replace(temporary, cached)
    return output


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build_dir")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    default_cache = os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"),
                                 "egg-courier", "tidy")
    parser.add_argument("--cache", default=default_cache)
    parser.add_argument("--report", help="also write the counts and every finding's place to this file")
    options = parser.parse_args()

    build_dir = os.path.realpath(options.build_dir)
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    units = {}
    for entry in entries:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if in_sources(path) and path not in units:
            entry = dict(entry, file=path)
            arguments = entry.get("arguments") or shlex.split(entry["command"])
            units[path] = (entry, arguments)

    version = subprocess.run(["clang-tidy", "--version"], stdout=subprocess.PIPE, text=True).stdout
    with open(os.path.join(ROOT, ".clang-tidy"), "rb") as f:
        salt = version.encode() + b"\0" + f.read() + b"\0"

    findings = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        outputs = pool.map(lambda unit: run_one(build_dir, unit[0], unit[1], options.cache, salt),
                           units.values())
        for output in outputs:
            for path, line, column, _, message in FINDING.findall(output):
                if not in_sources(path):
                    continue
                place = (os.path.relpath(os.path.realpath(path), ROOT), int(line), int(column))
                findings[place + (message,)] = None

    per_check = collections.Counter()
    lines = []
    for path, line, column, message in sorted(findings):
        check = re.search(r"\[([^\]]+)\]$", message)
        per_check[check.group(1) if check else "clang-diagnostic"] += 1
        lines.append(f"{path}:{line}:{column}: {message}")
    summary = [f"{count:5d} {check}" for check, count in sorted(per_check.items(), key=lambda kv: (-kv[1], kv[0]))]
    print("\n".join(lines))
    print(f"clang-tidy: {len(lines)} findings in {len(units)} translation units")
    print("\n".join(summary))
    if options.report:
        with open(options.report, "w", encoding="utf-8") as f:
            f.write(f"clang-tidy findings: {len(lines)} in {len(units)} translation units\n\n")
            f.write("Per check:\n" + "\n".join(summary) + "\n\nEach finding:\n" + "\n".join(lines) + "\n")
    return 1 if lines else 0


if __name__ == "__main__":
    sys.exit(main())
