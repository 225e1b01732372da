#!/usr/bin/python3
"""scripts/setup.sh while another run of the package manager holds its locks
(run with /usr/bin/python3). The package manager, sudo, id and sleep are
stand-ins on PATH: nothing is installed and nothing waits."""

import os
import subprocess
import tempfile
import unittest

ROOT = os.environ.get("ESTATE_SOURCE_DIR") or os.path.dirname(
    os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "setup.sh")

# apt-get as it answers while another run holds the lists lock: its update
# fails as many times as the file "held" says, then does what "update" says.
# Every call is logged, one line each.
APT_GET = r'''#!/bin/bash
echo "$*" >> "$FAKE/calls"
if [[ " $* " == *" update "* ]]; then
  held=$(cat "$FAKE/held")
  if ((held > 0)); then
    echo $((held - 1)) > "$FAKE/held"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 7 (apt-get)" >&2
    echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
    exit 100
  fi
  if [ "$(cat "$FAKE/update")" = fail ]; then
    echo "E: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease" >&2
    exit 100
  fi
fi
exit 0
'''

STANDINS = {
    "apt-get": APT_GET,
    # One package of the list is missing, so the set-up installs.
    "dpkg-query": '#!/bin/bash\n[ "${@: -1}" = ninja-build ] || echo "install ok installed"\n',
    "id": "#!/bin/bash\necho 0\n",
    "sudo": '#!/bin/bash\necho sudo >> "$FAKE/calls"\nexit 1\n',
    "sleep": '#!/bin/bash\necho "sleep $1" >> "$FAKE/calls"\n',
}


class SetupWaitsForThePackageManager(unittest.TestCase):
    def run_setup(self, held, update="ok"):
        with tempfile.TemporaryDirectory() as fake:
            for name, text in STANDINS.items():
                path = os.path.join(fake, name)
                with open(path, "w") as f:
                    f.write(text)
                os.chmod(path, 0o755)
            for name, text in (("held", str(held)), ("update", update), ("calls", "")):
                with open(os.path.join(fake, name), "w") as f:
                    f.write(text)
            env = dict(os.environ, FAKE=fake, PATH=fake + ":/usr/bin:/bin")
            done = subprocess.run(["/bin/bash", SCRIPT], env=env, capture_output=True, text=True, timeout=120)
            with open(os.path.join(fake, "calls")) as f:
                return done, f.read().splitlines()

    def test_each_lock_held_is_waited_for_within_ten_minutes(self):
        # (lists lock held for so many tries, update otherwise, exit, updates tried, installed)
        cases = [
            ("free", 0, "ok", 0, 1, True),
            ("held for three tries", 3, "ok", 0, 4, True),
            ("held for the whole ten minutes", 10 ** 6, "ok", 100, 121, False),
            ("a failure other than the lock", 0, "fail", 100, 1, False),
        ]
        for name, held, update, code, updates, installed in cases:
            with self.subTest(name):
                done, calls = self.run_setup(held, update)
                self.assertEqual(done.returncode, code, done.stderr)
                self.assertEqual(sum("update" in c.split() for c in calls), updates, calls)
                self.assertEqual(sum(c.startswith("sleep") for c in calls), updates - 1, calls)
                installs = [c for c in calls if "install" in c.split()]
                if installed:
                    # apt-get waits for the dpkg lock itself, as long.
                    self.assertEqual(len(installs), 1, calls)
                    self.assertIn("-o DPkg::Lock::Timeout=600", installs[0])
                    self.assertTrue(installs[0].endswith(" ninja-build"), installs[0])
                else:
                    self.assertEqual(installs, [])
                    self.assertIn("E: ", done.stderr)
                self.assertNotIn("sudo", calls)


if __name__ == "__main__":
    unittest.main()
