#!/usr/bin/env python3
"""Per-frame instruction counts of a callgrind run dumped once per frame.

Reads the dumps of `callgrind --dump-before=ec::Engine::Frame*` (PREFIX.1 is the start-up, PREFIX.K+1
is frame K). From the first frame that draws a sprite (the level is shown) it takes COUNT frames and
prints the spread of their totals, the worst frames and the share of self cost (inlined code where
callgrind puts it) in files under the game's source folder, then the two goal lines.

Usage: level_frames.py PREFIX COUNT GAME_DIR
"""

import os
import statistics
import sys

SPIKE_GOAL = 2.0
SHARE_GOAL = 10.0
SHOWN_MARKER = "ec::SpriteRenderer::Prepare("


class DumpReader:
    """Totals per source file of callgrind dumps. Names compressed as (id), one numbering each for
    objects, files and functions, stay known from one dump to the next."""

    def __init__(self):
        self.names = {"ob": {}, "fl": {}, "fn": {}}
        self.drew = False  # whether the dump last read calls SHOWN_MARKER

    def name(self, space, value):
        value = value.strip()
        if not value.startswith("("):
            return value
        end = value.index(")")
        key = value[1:end]
        rest = value[end + 1:].strip()
        if rest:
            self.names[space][key] = rest
        return self.names[space].get(key, "?")

    def read(self, path):
        """(total, {source file, or library for code without line information: self cost}) of one dump."""
        by_file = {}
        self.drew = False
        function_file = current = "?"
        binary = "?"
        skip_next = False  # the cost line after calls= is the callee's inclusive cost
        with open(path, encoding="utf-8", errors="replace") as dump:
            for line in dump:
                head = line[:1]
                if head.isdigit() or head in "+-*":
                    if skip_next:
                        skip_next = False
                        continue
                    fields = line.split()
                    if len(fields) > 1:
                        # Code without line information is known by its library.
                        where = current if current != "???" else binary
                        by_file[where] = by_file.get(where, 0) + int(fields[1])
                    continue
                key, _, value = line.partition("=")
                if key == "fl":
                    function_file = current = self.name("fl", value)
                elif key in ("fi", "fe"):
                    current = self.name("fl", value)
                elif key == "fn":
                    self.name("fn", value)
                    current = function_file
                elif key == "cfn":
                    self.drew = self.name("fn", value).startswith(SHOWN_MARKER) or self.drew
                elif key in ("cfi", "cfl"):
                    self.name("fl", value)
                elif key == "ob":
                    binary = self.name("ob", value)
                elif key == "cob":
                    self.name("ob", value)
                elif key == "calls":
                    skip_next = True
        return sum(by_file.values()), by_file


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    prefix, count, game_dir = argv[1], int(argv[2]), argv[3].rstrip("/") + "/"
    reader = DumpReader()
    totals = {}
    game = 0
    files = {}
    first = None
    frame = 0
    while first is None or frame < first + count:
        frame += 1
        path = f"{prefix}.{frame + 1}"
        if not os.path.exists(path):
            sys.exit(f"the run ended at frame {frame - 1}, before {count} frames of the level were measured")
        total, by_file = reader.read(path)
        if first is None and reader.drew:
            first = frame
        if first is None:
            continue
        totals[frame] = total
        for name, cost in by_file.items():
            files[name] = files.get(name, 0) + cost
            if name.startswith(game_dir):
                game += cost
    last = first + count - 1

    median = statistics.median(totals.values())
    worst = sorted(totals, key=totals.get, reverse=True)
    everything = sum(totals.values())
    print(f"the level is first drawn in frame {first}")
    print(f"frames {first}..{last}: median {median:.0f} instructions, mean {everything / len(totals):.0f}")
    print("worst frames: " + ", ".join(f"{frame} ({totals[frame] / median:.2f} x)" for frame in worst[:8]))
    print("most costly files (self cost):")
    for name in sorted(files, key=files.get, reverse=True)[:12]:
        print(f"  {100.0 * files[name] / everything:6.2f} % {name}")
    met = goal("level_frame_spike_ratio", totals[worst[0]] / median, "x", SPIKE_GOAL, 3)
    met = goal("level_game_code_share", 100.0 * game / everything, "%", SHARE_GOAL, 4) and met
    return 0 if met else 1


def goal(name, value, unit, target, decimals):
    """Prints the BENCH line; a miss is said on stderr. True when the goal is met."""
    print(f"BENCH {name} {value:.{decimals}f} {unit} goal <= {target:g}")
    if value <= target:
        return True
    print(f"goal missed: {name} is {value:.{decimals}f} {unit}, the goal is <= {target:g}", file=sys.stderr)
    return False


if __name__ == "__main__":
    sys.exit(main(sys.argv))
