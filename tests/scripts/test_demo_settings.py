#!/usr/bin/python3
"""The demo settings file that scripts/run.sh creates (run with /usr/bin/python3)."""

import configparser
import os
import stat
import subprocess
import tempfile
import unittest

ROOT = os.environ.get("ESTATE_SOURCE_DIR") or os.path.dirname(
    os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "make_demo_settings.sh")


class DemoSettings(unittest.TestCase):
    def test_only_the_owner_can_read_it_whatever_the_umask(self):
        for mask in (0o022, 0o000):
            with self.subTest(umask=oct(mask)), tempfile.TemporaryDirectory() as folder:
                settings = os.path.join(folder, "config", "Orlimar2011.ini")
                subprocess.run(["bash", SCRIPT, settings, "/data/demo.db"], check=True,
                               stdout=subprocess.DEVNULL, preexec_fn=lambda: os.umask(mask))
                self.assertEqual(stat.S_IMODE(os.stat(settings).st_mode), 0o600)
                ini = configparser.ConfigParser()
                ini.read(settings, encoding="utf-8")
                self.assertEqual(ini["DBConfig"]["Driver"], "SQLite")
                self.assertEqual(ini["DBConfig"]["DBname"], "/data/demo.db")
                self.assertEqual(os.listdir(os.path.dirname(settings)), ["Orlimar2011.ini"])


if __name__ == "__main__":
    unittest.main()
