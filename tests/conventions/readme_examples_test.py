#!/usr/bin/env python3
"""Runs the README's examples and holds their output to what the README shows.

Every line of a code block that begins with "$ " is a command. The lines after it, up to the
next command or the end of the block, are its standard output. The commands run in order, in
one shell, in a fresh copy of examples/, with the built programs first on the PATH, so
`echo $?` sees the command before it. A line of three dots alone stands for lines that were
left out there, any number of them. Trailing blanks and empty lines at the end do not count.
A command whose line ends in the comment "# output varies" runs, but its output is not
compared (it names the time or the machine).

Usage: readme_examples_test.py README EXAMPLES_DIR PROGRAM_DIR...
"""
import difflib
import functools
import os
import re
import shutil
import subprocess
import sys
import tempfile

ELLIPSIS = "..."
VARIES = re.compile(r"\s#\s*output varies\b.*$")


def examples(readme_lines):
    """(line number, command, expected lines) for each command of the README's code blocks."""
    found = []
    in_block = False
    expected = None  # the output lines of the block's latest command, once there is one
    for number, line in enumerate(readme_lines, 1):
        if line.lstrip().startswith("```"):
            in_block = not in_block
            expected = None
        elif in_block and line.startswith("$ "):
            expected = []
            found.append((number, line[2:], expected))
        elif in_block and expected is not None:
            expected.append(line)
    return found


def trimmed(lines):
    lines = [line.rstrip() for line in lines]
    while lines and not lines[-1]:
        lines.pop()
    return lines


def matches(expected, actual):
    """Whether actual reads as expected, each "..." line standing for any number of lines."""

    @functools.lru_cache(maxsize=None)
    def match(i, j):
        if i == len(expected):
            return j == len(actual)
        if expected[i] == ELLIPSIS:
            return any(match(i + 1, k) for k in range(j, len(actual) + 1))
        return j < len(actual) and expected[i] == actual[j] and match(i + 1, j + 1)

    return match(0, 0)


def main():
    readme, examples_dir = sys.argv[1], sys.argv[2]
    program_dirs = [os.path.abspath(folder) for folder in sys.argv[3:]]
    with open(readme, encoding="utf-8") as f:
        readme_lines = f.read().splitlines()
    found = examples(readme_lines)
    if not found:
        print(f"FAIL: {readme} shows no command")
        return 1

    with tempfile.TemporaryDirectory() as scratch:
        work = os.path.join(scratch, "examples")
        shutil.copytree(examples_dir, work)
        results = os.path.join(scratch, "results")
        os.mkdir(results)
        script = ["cd " + shlex_quote(work)]
        for index, (_, command, _) in enumerate(found):
            out = shlex_quote(os.path.join(results, f"{index}"))
            # The status is kept so that the next command's $? is this one's.
            script.append(f"{{ {VARIES.sub('', command)}\n}} >{out}.out 2>{out}.err; "
                          f"__status=$?; echo $__status >{out}.status; (exit $__status)")
        # English, as the README is, unless an example names its locale (LANG=de_DE.UTF-8).
        env = {name: value for name, value in os.environ.items()
               if not name.startswith("LC_") and name not in ("LANGUAGE", "COLUMNS")}
        env.update(LANG="C.UTF-8", PATH=os.pathsep.join(program_dirs + [os.environ["PATH"]]))
        subprocess.run(["bash", "-c", "\n".join(script)], env=env, timeout=600,
                       stdin=subprocess.DEVNULL, check=False)

        failures = 0
        compared = 0
        for index, (number, command, expected) in enumerate(found):
            base = os.path.join(results, f"{index}")
            if not os.path.exists(base + ".status"):
                print(f"FAIL: README.md:{number}: `{command}` did not run")
                failures += 1
                continue
            with open(base + ".out", encoding="utf-8", errors="replace") as f:
                actual = trimmed(f.read().splitlines())
            with open(base + ".err", encoding="utf-8", errors="replace") as f:
                errors = f.read()
            status = open(base + ".status").read().strip()
            if status in ("126", "127"):
                print(f"FAIL: README.md:{number}: `{command}` could not run: {errors}")
                failures += 1
                continue
            if VARIES.search(command):
                continue
            compared += 1
            expected = trimmed(expected)
            if not matches(expected, actual):
                failures += 1
                print(f"FAIL: README.md:{number}: `{command}` (exit {status}) printed other "
                      f"lines than the README shows (- README, + printed):")
                diff = list(difflib.unified_diff(expected, actual, lineterm=""))
                sys.stdout.writelines(line + "\n" for line in diff[:60])
                if len(diff) > 60:
                    print(f"... and {len(diff) - 60} more lines of difference")
                if errors:
                    print("standard error:\n" + errors)
        print(f"{len(found)} commands run, {compared} compared, {failures} failed")
        return 1 if failures else 0


def shlex_quote(text):
    return "'" + text.replace("'", "'\\''") + "'"


if __name__ == "__main__":
    sys.exit(main())
