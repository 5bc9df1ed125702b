"""Checks of the run and build commands' arguments: nothing is installed or built for these."""

import os
import subprocess
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(script, *args, env=None):
    full_env = dict(os.environ)
    full_env.update(env or {})
    return subprocess.run([os.path.join(ROOT, "scripts", script), *args], capture_output=True, text=True,
                          env=full_env, timeout=60)


class RunArgumentsTest(unittest.TestCase):
    def test_help_lists_the_options_and_exit_codes(self):
        result = run("run.sh", "--help")
        self.assertEqual(result.returncode, 0)
        for option in ("--mode", "--fresh-device", "--user", "--context", "--frames", "--log-file", "Exit status"):
            self.assertIn(option, result.stdout)
        self.assertEqual(result.stderr, "")

    def test_bad_arguments_are_usage_errors_found_before_anything_runs(self):
        cases = [
            (["--mode", "bogus"], "--mode must be"),
            (["--mode"], "--mode needs a value"),
            (["--frames", "-1"], "--frames must be a whole number of 0 or more, not '-1'"),
            (["--frames=x"], "--frames must be a whole number"),
            (["--context", "base"], "--context must be map"),
            (["--user", "a b"], "--user must be a name"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                # The check-only switch stops a run that passes the checks before it installs.
                result = run("run.sh", *args, env={"VYK_RUN_CHECK_ONLY": "1"})
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn(message, result.stderr)
                self.assertEqual(result.stdout, "")

    def test_good_arguments_pass_the_check(self):
        result = run("run.sh", "--mode", "maintenance", "--frames", "300", "--user", "bob",
                     env={"VYK_RUN_CHECK_ONLY": "1"})
        self.assertEqual(result.returncode, 0, result.stderr)


class BuildParallelismTest(unittest.TestCase):
    def test_a_parallel_level_that_is_no_number_is_refused(self):
        for script in ("build.sh", "test.sh"):
            with self.subTest(script=script):
                result = run(script, "debug", env={"CMAKE_BUILD_PARALLEL_LEVEL": "lots", "CTEST_PARALLEL_LEVEL": ""})
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn("'lots'", result.stderr)


if __name__ == "__main__":
    unittest.main()
