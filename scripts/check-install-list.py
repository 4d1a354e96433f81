#!/usr/bin/env python3
"""Checks that scripts/install-deps.sh installs everything a build and its scripts used.

    scripts/check-install-list.py BUILD_DIR...

Collects the files from outside the tree that were used:
  - the headers the compiler read (ninja's dependency log of each build folder);
  - the CMake files the configuration read (the inputs of build.ninja);
  - the libraries linked (build.ninja's link lines), and those the built programs load
    (ldd), and, when the editor was built and xvfb-run is there, what a short start of
    the editor opens at run time (plugins, the OpenGL driver, the Ogg decoder);
  - the tools CMake runs (compilers, ninja, pkg-config) and the commands of the tests;
  - the programs the shell scripts of the tree call (bench/, scripts/, tools/, tests/,
    fuzz/), plus PROGRAMS_RUN_INDIRECTLY below.
Each file is mapped to the Debian package that installed it, and that package must be in
the closure of the install list through Depends and Pre-Depends alone (what
`apt-get install --no-install-recommends` brings), or in the minimal system (Essential
and required packages). A failure names the package to add and the files that need it.
"""
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPT_DIRS = ["bench", "scripts", "tools", "tests", "fuzz"]
SCRIPTS_NOT_SCANNED = {
    "scripts/install-deps.sh",  # its words are package names
    "scripts/fresh-machine.sh",  # runs on the machine that builds the fresh one
    "scripts/package.sh",  # installs its own packaging tools (dpkg-dev, lintian), not the tests'
}
# A fresh machine's PATH, less /usr/local (nothing there comes from a package).
SYSTEM_PATH = "/usr/sbin:/usr/bin:/sbin:/bin"
# Programs started by other programs, which no script of the tree names.
PROGRAMS_RUN_INDIRECTLY = {
    "Xvfb": "started by xvfb-run",
    "xauth": "run by xvfb-run for the display's cookie",
}
# CMake cache entries naming the tools a build runs (not the compiler launcher: ccache
# is a developer's choice, not the project's).
TOOL_CACHE_ENTRIES = [
    "CMAKE_COMMAND", "CMAKE_CTEST_COMMAND", "CMAKE_MAKE_PROGRAM", "CMAKE_C_COMPILER",
    "CMAKE_CXX_COMPILER", "CMAKE_AR", "CMAKE_RANLIB", "CMAKE_LINKER", "PKG_CONFIG_EXECUTABLE",
]
APT_CLOSURE = ["apt-cache", "depends", "--recurse", "--no-recommends", "--no-suggests",
               "--no-conflicts", "--no-breaks", "--no-replaces", "--no-enhances"]


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def source_dir(build):
    cache = open(os.path.join(build, "CMakeCache.txt")).read()
    m = re.search(r"^CMAKE_HOME_DIRECTORY:\w+=(.*)$", cache, re.M)
    return os.path.normpath(m.group(1)) if m else ROOT


def outside_tree(path, trees):
    path = os.path.normpath(path)
    return not any(path == d or path.startswith(d + os.sep) for d in trees)


# ---- what was used -------------------------------------------------------------------

def headers(build):
    out = run(["ninja", "-C", build, "-t", "deps"]).stdout
    return {line.strip() for line in out.splitlines()
            if line.startswith("    ") and line.strip().startswith("/")}


def cmake_inputs(build):
    out = run(["ninja", "-C", build, "-t", "query", "build.ninja"]).stdout
    return {w for line in out.splitlines() for w in line.split() if w.startswith("/")}


def linked_libraries(build):
    text = open(os.path.join(build, "build.ninja")).read().replace("$\n", " ")
    found = set()
    for line in re.findall(r"^\s*LINK_LIBRARIES = (.*)$", text, re.M):
        for word in line.split():
            if word.startswith("/") and re.search(r"\.(so|a)(\.[\d.]+)?$", word):
                found.add(word)
            elif word.startswith("-l") and len(word) > 2:
                path = run(["c++", f"-print-file-name=lib{word[2:]}.so"]).stdout.strip()
                if path.startswith("/"):
                    found.add(path)
    return found


def elf_files(build):
    for dirpath, _, names in os.walk(build):
        for name in names:
            path = os.path.join(dirpath, name)
            if not os.path.isfile(path) or os.path.islink(path):
                continue
            if not (os.access(path, os.X_OK) or ".so" in name):
                continue
            with open(path, "rb") as f:
                if f.read(4) == b"\x7fELF":
                    yield path


def loaded_libraries(build, problems):
    found = set()
    for path in elf_files(build):
        for line in run(["ldd", path]).stdout.splitlines():
            m = re.match(r"\s*(\S+) => (\S+)", line)
            if not m:
                continue
            if m.group(2) == "not":
                problems.append(f"{os.path.relpath(path, ROOT)} needs {m.group(1)}, which is not installed")
            elif m.group(2).startswith("/"):
                found.add(m.group(2))
    return found


def opened_at_run_time(build):
    """What a short start of the editor loads, dlopen included (ld.so's own log)."""
    editor = os.path.join(build, "bin", "tarvelon-editor")
    if not os.access(editor, os.X_OK) or not shutil.which("xvfb-run"):
        return set()
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1")
        probe = subprocess.Popen(
            ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "env", "LD_DEBUG=files",
             f"LD_DEBUG_OUTPUT={tmp}/ld", editor, "--bench-frames", "2"],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            probe.wait(timeout=120)
        except subprocess.TimeoutExpired:  # what it loaded so far still counts
            os.killpg(probe.pid, 9)
            probe.wait()
        found = set()
        for log in glob.glob(f"{tmp}/ld.*"):
            found |= set(re.findall(r"calling init: (/\S+)", open(log, errors="replace").read()))
        return found


def tools(build):
    found = set()
    cache = open(os.path.join(build, "CMakeCache.txt")).read()
    for entry in TOOL_CACHE_ENTRIES:
        m = re.search(rf"^{entry}:\w+=(/.*)$", cache, re.M)
        if m and os.path.exists(m.group(1)):
            found.add(m.group(1))
    out = run(["ctest", "--test-dir", build, "--show-only=json-v1"]).stdout
    for test in json.loads(out or "{}").get("tests", []):
        command = test.get("command") or []
        program = command[0] if command else ""
        program = program if program.startswith("/") else shutil.which(program, path=SYSTEM_PATH)
        if program:
            found.add(program)
    return found


# ---- programs called by the shell scripts --------------------------------------------

def shell_code(text):
    """The text with comments, quoted strings (but not the $(...) inside double quotes)
    and here-documents blanked, so only the words the shell runs or passes remain."""
    out, stack, i, n = [], ["code"], 0, len(text)
    while i < n:
        c, mode = text[i], stack[-1]
        if c == "\\":
            i += 2
            out.append("  ")
            continue
        if text.startswith("$((", i) and mode != "sq":
            end = text.find("))", i)
            end = n - 2 if end < 0 else end
            out.append(" " * (end + 2 - i))
            i = end + 2
            continue
        if mode == "dq":
            if c == '"':
                stack.pop()
            elif text.startswith("$(", i):
                stack.append("code")
                out.append(" (")
                i += 2
                continue
            out.append(" " if c != "\n" else c)
        else:
            if c == "#" and (i == 0 or text[i - 1] in " \t\n;(|&"):
                end = text.find("\n", i)
                end = n if end < 0 else end
                out.append(" " * (end - i))
                i = end
                continue
            if c == "'":
                end = text.find("'", i + 1)
                end = n - 1 if end < 0 else end
                out.append(" " * (end + 1 - i))
                i = end + 1
                continue
            if c == '"':
                stack.append("dq")
                out.append(" ")
            elif c == "(":
                stack.append("code")
                out.append(c)
            elif c == ")" and len(stack) > 1:
                stack.pop()
                out.append(c)
            elif text.startswith("<<", i) and not text.startswith("<<<", i):
                m = re.match(r"<<-?\s*['\"]?(\w+)['\"]?", text[i:])
                body = text.find("\n", i)
                if m and body >= 0:
                    end = re.search(rf"^\s*{m.group(1)}\s*$", text[body + 1:], re.M)
                    stop = body + 1 + end.end() if end else n
                    out.append(text[i:body] + "\n" * text.count("\n", body, stop))
                    i = stop
                    continue
                out.append(c)
            else:
                out.append(c)
        i += 1
    return "".join(out)


def bash_words():
    out = run(["bash", "-c", "compgen -b -k"]).stdout
    return set(out.split())


# Commands that run the program named among their arguments; so do the script's own
# functions (in_display valgrind ..., best_of FIELD run_editor ...).
WRAPPERS = {"command", "env", "exec", "nohup", "setsid", "sudo", "timeout", "xargs",
            "xvfb-run", "valgrind", "heaptrack", "strace", "time"}
PREFIXES = {"if", "then", "do", "else", "elif", "while", "until", "!", "time"}


def commands(code, own_functions, builtins):
    """The words at a command's place: first in each simple command, and every word of
    a command that runs another one."""
    found = set()
    for segment in re.split(r"[;&|(){}\n`]", code):
        words = segment.split()
        while words and (words[0] in PREFIXES or re.match(r"^\w+(\[.*\])?\+?=", words[0])):
            words.pop(0)
        if not words:
            continue
        if words[0] in WRAPPERS or words[0] in own_functions:
            found |= set(words[1:]) | ({words[0]} - own_functions)
        elif words[0] not in builtins:
            found.add(words[0])
    return {w for w in found if re.match(r"^[A-Za-z_][\w.+-]*$", w)}


def script_programs(problems):
    """Every program on the system's PATH that a script of the tree calls."""
    builtins = bash_words()
    found = {}
    scripts = []
    for d in SCRIPT_DIRS:
        for dirpath, dirs, names in os.walk(os.path.join(ROOT, d)):
            scripts += [os.path.join(dirpath, name) for name in names if name.endswith(".sh")
                        and os.path.relpath(os.path.join(dirpath, name), ROOT) not in SCRIPTS_NOT_SCANNED]
    for script in sorted(scripts):
        code = re.sub(r"\$\{?[#!]?\w+", " ", shell_code(open(script, errors="replace").read()))
        own = set(re.findall(r"^\s*(?:function\s+)?([\w-]+)\s*\(\)", code, re.M))
        for word in commands(code, own, builtins):
            path = shutil.which(word, path=SYSTEM_PATH)
            if path and word not in builtins:
                found.setdefault(path, f"called by {os.path.relpath(script, ROOT)}")
    for program, why in PROGRAMS_RUN_INDIRECTLY.items():
        path = shutil.which(program, path=SYSTEM_PATH)
        if path:
            found.setdefault(path, why)
        else:
            problems.append(f"{program} ({why}) is not installed")
    return found


# ---- packages ------------------------------------------------------------------------

def file_owners():
    owners = {}
    for listing in glob.glob("/var/lib/dpkg/info/*.list"):
        package = os.path.basename(listing)[:-5].split(":")[0]
        for line in open(listing, errors="replace"):
            owners.setdefault(line.rstrip("\n"), set()).add(package)
    return owners


def owner_of(path, owners):
    """The packages of a file, whichever way /usr-merge or a symlink names it."""
    def variants(p):
        yield p
        yield p[4:] if p.startswith("/usr/") else "/usr" + p
    for candidate in [path, os.path.realpath(path)]:
        for p in variants(os.path.normpath(candidate)):
            if p in owners:
                return owners[p]
    return None


def install_list():
    out = run(["bash", os.path.join(ROOT, "scripts", "install-deps.sh"), "--list"], check=True)
    return out.stdout.split()


def minimal_system():
    """Packages any Debian system has: Essential, required (and apt, which minbase adds)."""
    out = run(["dpkg-query", "-W", "-f=${Package}\t${Essential}\t${Priority}\n"]).stdout
    return {f[0] for f in (line.split("\t") for line in out.splitlines())
            if len(f) == 3 and (f[1] == "yes" or f[2] == "required")} | {"apt"}


def closure(packages):
    out = run(APT_CLOSURE + sorted(packages))
    if out.returncode != 0:
        sys.exit(f"install list check: apt-cache depends failed: {out.stderr.strip()}")
    return {re.sub(r"[<>]|:\w+$", "", line.strip()) for line in out.stdout.splitlines()
            if line and not line[0].isspace()}


def main():
    builds = [os.path.abspath(b) for b in sys.argv[1:]]
    if not builds:
        sys.exit(__doc__)
    problems = []
    used = {}  # file -> why it was used

    trees = [ROOT] + builds + [source_dir(b) for b in builds]

    def add(files, why):
        for f in files:
            if outside_tree(f, trees):
                used.setdefault(os.path.normpath(f), why)

    for build in builds:
        name = os.path.relpath(build, ROOT)
        add(headers(build), f"a header the compiler read in {name}")
        add(cmake_inputs(build), f"read by CMake configuring {name}")
        add(linked_libraries(build), f"linked in {name}")
        add(loaded_libraries(build, problems), f"loaded by a program of {name}")
        add(tools(build), f"run by the build or the tests of {name}")
        add(opened_at_run_time(build), f"opened by {name}/bin/tarvelon-editor at start")
    for program, why in script_programs(problems).items():
        used.setdefault(program, why)

    listed = install_list()
    base = minimal_system()
    have = closure(set(listed) | base)
    owners = file_owners()
    missing = {}  # package -> [(file, why)]
    for path, why in sorted(used.items()):
        packages = owner_of(path, owners)
        if packages is None:
            problems.append(f"{path} ({why}) comes from no Debian package")
        elif not packages & have:
            missing.setdefault(sorted(packages)[0], []).append((path, why))

    for package, files in sorted(missing.items()):
        path, why = min(files, key=lambda f: (not re.search(r"[Cc]onfig\.cmake$", f[0]), f[0]))
        more = f" and {len(files) - 1} more files come" if len(files) > 1 else " comes"
        problems.append(f"add {package} to scripts/install-deps.sh: {path} ({why}){more} "
                        f"from it, and the list does not bring it")
    if problems:
        print("install list check: FAILED, a fresh machine would miss what this build used:")
        for p in problems:
            print("  " + p)
        return 1
    print(f"install list check: the {len(listed)} listed packages bring all {len(used)} files "
          f"the build, the tests and the scripts used")
    return 0


if __name__ == "__main__":
    sys.exit(main())
