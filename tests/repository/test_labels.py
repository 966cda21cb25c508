"""Every ctest test's name starts with one of its labels ("receipt.…"), and
every label has the target <label>_label that builds what its tests run.

usage: test_labels.py CTEST BUILD_DIR
"""
import json
import pathlib
import subprocess
import sys


def main(ctest: str, build: str) -> int:
    listing = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"],
                             check=True, capture_output=True, text=True).stdout
    with_target = set(pathlib.Path(build, "label-targets.txt").read_text().split())
    faults = []
    tests = json.loads(listing)["tests"]
    for test in tests:
        labels = next((p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"), [])
        if test["name"].split(".")[0] not in labels:
            faults.append(f"{test['name']}: its name starts with none of its labels {labels}")
        faults += [f"{test['name']}: label {label} has no target {label}_label"
                   for label in labels if label not in with_target]
    print("\n".join(faults) or f"{len(tests)} tests, each named after a label with its target")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
