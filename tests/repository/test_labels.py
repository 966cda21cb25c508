"""Every ctest test's name starts with one of its labels ("receipt.…"); every
label has the target <label>_label, and every program of the build that a
test runs (its command, or a file named among its arguments) is built by
the target of one of its labels.

usage: test_labels.py CTEST BUILD_DIR
"""
import json
import os
import pathlib
import subprocess
import sys


def label_targets(build: pathlib.Path) -> dict[str, set[str]]:
    """Each label with a target, and the programs that target builds."""
    programs: dict[str, set[str]] = {}
    for line in (build / "label-targets.txt").read_text().splitlines():
        label, _, program = line.partition("\t")
        if label:
            programs.setdefault(label, set())
        if program:
            programs[label].add(os.path.realpath(program))
    return programs


def programs_run(command: list[str], build: pathlib.Path, known: set[str]) -> set[str]:
    """The programs inside the build folder that a command names: those a
    label's target builds, built yet or not, and any other executable file."""
    found = set()
    for word in command:
        path = word.partition("=")[2] if word.startswith("-D") else word
        real = os.path.realpath(path) if os.path.isabs(path) else ""
        if real in known or (real.startswith(str(build) + os.sep) and os.path.isfile(real)
                             and os.access(real, os.X_OK)):
            found.add(real)
    return found


def main(ctest: str, build_dir: str) -> int:
    build = pathlib.Path(os.path.realpath(build_dir))
    listing = subprocess.run([ctest, "--test-dir", build_dir, "--show-only=json-v1"],
                             check=True, capture_output=True, text=True).stdout
    targets = label_targets(build)
    known = set().union(*targets.values())
    faults = []
    tests = json.loads(listing)["tests"]
    for test in tests:
        name = test["name"]
        labels = next((p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"), [])
        if name.split(".")[0] not in labels:
            faults.append(f"{name}: its name starts with none of its labels {labels}")
        faults += [f"{name}: label {label} has no target {label}_label"
                   for label in labels if label not in targets]
        built = set().union(*(targets.get(label, set()) for label in labels))
        faults += [f"{name} runs {program}, which no target of {labels} builds"
                   for program in sorted(programs_run(test.get("command", []), build, known) - built)]
    print("\n".join(faults) or f"{len(tests)} tests, each named after a label whose target "
                                "builds what it runs")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
