#!/usr/bin/python3
"""Self-test of scripts/include_check.py (run with /usr/bin/python3)."""

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.environ.get("ESTATE_SOURCE_DIR") or os.path.dirname(
    os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "include_check.py")

# A tree that follows the order, with every kind of include the check must let
# pass: earlier folders, its own folder and its sub-folders one way, local and
# system headers, equipment on repair's order numbering, and client and main.cpp
# on everything.
GOOD = {
    "platform/grid.h": '#include <QString>\n#include <sys/mman.h>\n',
    "platform/grid.cpp": '#include "platform/grid.h"\n#include "grid.h"\n',
    "db/query.h": '#include "platform/grid.h"\n',
    "app/prompts.h": '#include "db/query.h"\n#  include "platform/grid.h"\n',
    "output/page.h": '#include "app/prompts.h"\n',
    "settings/area.cpp": '#include "output/page.h"\n#include "app/prompts.h"\n',
    "repair/reception/reception_window.cpp":
        '#include "output/page.h"\n#include "repair/closing/closing.h"\n'
        '#include "../closing/closing.h"\n',
    "repair/closing/closing.h": '#include "repair/worker_load.h"\n',
    "repair/worker_load.h": '#include "app/prompts.h"\n',
    "projects/contract.cpp": '#include "app/prompts.h"\n',
    "documents/routing.cpp": '#include "app/prompts.h"\n',
    "equipment/ledger.cpp": '#include "repair/order_numbering.h"\n'
                            '#include "../repair/order_numbering.h"\n',
    "client/commands.cpp":
        '#include "equipment/ledger.h"\n#include "projects/contract.h"\n'
        '#include "settings/area.h"\n',
    "main.cpp": '#include "client/commands.h"\n',
}

# (file, its text, what the message must name)
WRONG = [
    ("db/query.h", '#include "platform/grid.h"\n\n#include "app/prompts.h"\n',
     'src/db/query.h:3: includes "app/prompts.h": db/ may not include app/'),
    ("platform/grid.cpp", '#include <output/page.h>\n',
     "src/platform/grid.cpp:1: includes <output/page.h>: platform/ may not "
     "include output/"),
    ("app/prompts.h", '#include "../settings/area.h"\n',
     'src/app/prompts.h:1: includes "../settings/area.h": app/ may not '
     "include settings/"),
    ("settings/area.cpp", '#include "client/commands.h"\n',
     'src/settings/area.cpp:1: includes "client/commands.h": settings/ may '
     "not include client/"),
    ("repair/reception/reception_window.cpp",
     '#include "equipment/ledger.h"\n',
     "src/repair/reception/reception_window.cpp:1: includes "
     '"equipment/ledger.h": repair/ may not include equipment/'),
    ("projects/contract.cpp", '#include "documents/routing.h"\n',
     'src/projects/contract.cpp:1: includes "documents/routing.h": projects/ '
     "may not include documents/"),
    ("documents/routing.cpp", '#include "repair/reception/numbering.h"\n',
     "src/documents/routing.cpp:1: includes "
     '"repair/reception/numbering.h": documents/ may not include repair/'),
    ("repair/reception/reception_window.cpp", '#include "settings/area.h"\n',
     "src/repair/reception/reception_window.cpp:1: includes "
     '"settings/area.h": repair/ may not include settings/'),
    ("documents/routing.cpp", '#include "../settings/area.h"\n',
     'src/documents/routing.cpp:1: includes "../settings/area.h": documents/ '
     "may not include settings/"),
    ("equipment/ledger.cpp", '#include "repair/reception/numbering.h"\n',
     "src/equipment/ledger.cpp:1: includes "
     '"repair/reception/numbering.h": equipment/ may not include repair/'),
    ("equipment/ledger.cpp", '#include "../repair/order_picture_panel.h"\n',
     "src/equipment/ledger.cpp:1: includes "
     '"../repair/order_picture_panel.h": equipment/ may not include repair/'),
    ("repair/closing/closing.h", '#include "repair/reception/numbering.h"\n',
     "include cycle between repair/closing/, repair/reception/: "
     "repair/closing/ -> repair/reception/ (src/repair/closing/closing.h:1); "
     "repair/reception/ -> repair/closing/ "
     "(src/repair/reception/reception_window.cpp:2)"),
    ("stock/store.cpp", '#include "app/prompts.h"\n',
     "src/stock/store.cpp: folder stock/ is not in the include order"),
]


def make_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, "src", rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(text)
    return os.path.join(root, "src")


def run(*args):
    proc = subprocess.run([sys.executable, SCRIPT, *args], text=True,
                          capture_output=True, timeout=120)
    return proc.returncode, proc.stdout + proc.stderr


class IncludeCheck(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)

    def test_good_tree_passes(self):
        rc, out = run(make_tree(self.tmp.name, GOOD))
        self.assertEqual(rc, 0, out)
        self.assertIn("include_check: 12 files follow the folder order", out)

    def test_wrong_include_fails_naming_file_line_and_include(self):
        for n, (rel, text, message) in enumerate(WRONG):
            with self.subTest(file=rel, include=text):
                files = dict(GOOD, **{rel: text})
                rc, out = run(make_tree(os.path.join(self.tmp.name, str(n)),
                                        files))
                self.assertEqual(rc, 1, out)
                self.assertIn(message, out)
                self.assertIn("include_check: 12 files checked, 1 wrong include(s)", out)

    def test_every_wrong_include_is_reported(self):
        files = dict(GOOD)
        files["platform/grid.cpp"] += '#include "db/query.h"\n'
        files["db/query.h"] += '#include "settings/area.h"\n'
        rc, out = run(make_tree(self.tmp.name, files))
        self.assertEqual(rc, 1, out)
        self.assertIn('src/platform/grid.cpp:3: includes "db/query.h"', out)
        self.assertIn('src/db/query.h:2: includes "settings/area.h"', out)
        self.assertIn("include_check: 12 files checked, 2 wrong include(s)", out)

    def test_missing_folder_is_an_error(self):
        rc, out = run(os.path.join(self.tmp.name, "none"))
        self.assertEqual(rc, 2, out)
        self.assertIn("no such folder", out)

    def test_the_real_sources_pass(self):
        rc, out = run(os.path.join(ROOT, "src"))
        self.assertEqual(rc, 0, out)
        self.assertIn("files follow the folder order", out)


if __name__ == "__main__":
    unittest.main(verbosity=2)
