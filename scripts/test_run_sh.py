"""Checks of the run and build commands' arguments: nothing is installed or built for these."""

import os
import signal
import subprocess
import sys
import tempfile
import time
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

    def test_the_users_crash_url_wins_over_the_local_servers(self):
        for args in (["--crash-url", "http://127.0.0.1:9/c"], ["--crash-url=http://127.0.0.1:9/c"]):
            with self.subTest(args=args):
                result = run("run.sh", *args, "--frames", "5", env={"VYK_RUN_CHECK_ONLY": "1"})
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn("crash reports to http://127.0.0.1:9/c;", result.stdout)
                # Passed once (by the run, never also as a client option).
                self.assertNotIn("--crash-url", result.stdout)
                self.assertIn("client options: --frames 5", result.stdout)
        result = run("run.sh", env={"VYK_RUN_CHECK_ONLY": "1"})
        self.assertIn("crash reports to the local server;", result.stdout)
        result = run("run.sh", "--crash-url", env={"VYK_RUN_CHECK_ONLY": "1"})
        self.assertEqual(result.returncode, 2)
        self.assertIn("--crash-url needs a URL", result.stderr)


# A stand-in for the client: says it is ready once its handlers are set, then waits for a signal
# and exits with the status its argument names for that signal.
CHILD = """
import signal, sys, time
statuses = {"INT": int(sys.argv[1]), "TERM": int(sys.argv[2])}
signal.signal(signal.SIGINT, lambda *_: sys.exit(statuses["INT"]))
signal.signal(signal.SIGTERM, lambda *_: sys.exit(statuses["TERM"]))
print("ready", flush=True)
time.sleep(30)
sys.exit(99)
"""


class SignalForwardingTest(unittest.TestCase):
    def run_and_signal(self, sent, int_status, term_status):
        script = ('source "$1"; shift; run_forwarding_signals "$@"; echo "after $child_status"; '
                  'exit "$child_status"')
        started = time.monotonic()
        shell = subprocess.Popen(["bash", "-c", script, "run", os.path.join(ROOT, "scripts", "forward_signals.sh"),
                                  sys.executable, "-c", CHILD, str(int_status), str(term_status)],
                                 stdout=subprocess.PIPE, text=True)
        self.assertEqual(shell.stdout.readline().strip(), "ready")
        shell.send_signal(sent)  # to the shell alone, as timeout and CI runners do
        output, _ = shell.communicate(timeout=20)
        return shell.returncode, output, time.monotonic() - started

    def test_a_signal_to_the_script_alone_reaches_the_client_and_the_run_ends_with_its_status(self):
        for sent, expected in ((signal.SIGTERM, 0), (signal.SIGINT, 0), (signal.SIGTERM, 3), (signal.SIGINT, 4)):
            with self.subTest(signal=sent.name, status=expected):
                if sent == signal.SIGTERM:
                    status, output, seconds = self.run_and_signal(sent, 98, expected)
                else:
                    status, output, seconds = self.run_and_signal(sent, expected, 98)
                self.assertEqual(status, expected)
                self.assertIn(f"after {expected}", output)
                self.assertLess(seconds, 15)

    def test_a_client_that_ends_by_itself_gives_its_status(self):
        result = subprocess.run(["bash", "-c", 'source "$1"; run_forwarding_signals sh -c "exit 7"; exit "$child_status"',
                                 "run", os.path.join(ROOT, "scripts", "forward_signals.sh")], timeout=20)
        self.assertEqual(result.returncode, 7)


class BuildParallelismTest(unittest.TestCase):
    def build_jobs(self, preset, cpus, available_kib, **env):
        with tempfile.NamedTemporaryFile("w", suffix="meminfo") as meminfo:
            meminfo.write(f"MemTotal: 99999999 kB\nMemFree: 1 kB\nMemAvailable: {available_kib} kB\n")
            meminfo.flush()
            settings = {"VYK_BUILD_JOBS_ONLY": "1", "VYK_CPUS": str(cpus), "VYK_MEMINFO": meminfo.name,
                        "CMAKE_BUILD_PARALLEL_LEVEL": ""}
            settings.update(env)
            return run("build.sh", preset, env=settings)

    def test_the_compile_jobs_are_bounded_by_the_available_memory(self):
        gib = 1024 * 1024
        cases = [
            # preset, CPUs, available KiB, jobs: 2 GiB a compile
            ("asan", 15, 23 * gib, "11"),
            ("fuzz", 15, 23 * gib, "11"),
            ("debug", 15, 23 * gib, "11"),
            ("release", 4, 64 * gib, "4"),
            ("asan", 15, 1 * gib, "1"),  # never fewer than one
            ("asan", 15, 6 * gib - 1, "2"),
        ]
        for preset, cpus, available, jobs in cases:
            with self.subTest(preset=preset, cpus=cpus, available=available):
                result = self.build_jobs(preset, cpus, available)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout.strip(), jobs)

    def test_the_job_count_and_the_memory_per_job_stay_settings(self):
        result = self.build_jobs("asan", 15, 4 * 1024 * 1024, CMAKE_BUILD_PARALLEL_LEVEL="9")
        self.assertEqual(result.stdout.strip(), "9")
        result = self.build_jobs("asan", 15, 12 * 1024 * 1024, VYK_BUILD_JOB_GIB="1")
        self.assertEqual(result.stdout.strip(), "12")
        result = self.build_jobs("asan", 15, 12 * 1024 * 1024, VYK_BUILD_JOB_GIB="0")
        self.assertEqual(result.returncode, 2)
        self.assertIn("VYK_BUILD_JOB_GIB must be a whole number above 0, not '0'", result.stderr)

    def test_a_parallel_level_that_is_no_number_is_refused(self):
        for script in ("build.sh", "test.sh"):
            with self.subTest(script=script):
                result = run(script, "debug", env={"CMAKE_BUILD_PARALLEL_LEVEL": "lots", "CTEST_PARALLEL_LEVEL": ""})
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn("'lots'", result.stderr)


class FixtureFailureTest(unittest.TestCase):
    def test_a_failed_shared_fixture_is_named_after_the_summary_with_the_end_of_its_output(self):
        with tempfile.TemporaryDirectory() as folder:
            source, build = os.path.join(folder, "src"), os.path.join(folder, "build")
            os.makedirs(source)
            with open(os.path.join(source, "CMakeLists.txt"), "w") as cmake:
                cmake.write("""cmake_minimum_required(VERSION 3.20)
project(fixtures NONE)
enable_testing()
add_test(NAME world.import COMMAND sh -c "echo first line; echo 'Invalid cross-device link'; exit 1")
set_tests_properties(world.import PROPERTIES FIXTURES_SETUP world)
add_test(NAME reads.one COMMAND true)
add_test(NAME reads.two COMMAND true)
add_test(NAME alone COMMAND sh -c "echo '[ RUN      ] A.B'; echo 'a.cpp:12: Failure'; echo 'Value of: x'; echo '[  FAILED  ] A.B'; echo 'a long summary line'; exit 1")
add_test(NAME quiet COMMAND sh -c "echo nothing to see; exit 1")
set_tests_properties(reads.one reads.two PROPERTIES FIXTURES_REQUIRED world)
""")
            subprocess.run(["cmake", "-S", source, "-B", build], check=True, capture_output=True, timeout=60)
            tests = subprocess.run(["ctest", "--test-dir", build], capture_output=True, text=True, timeout=60)
            self.assertNotEqual(tests.returncode, 0)
            result = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "fixture_failures.py"), build],
                                    capture_output=True, text=True, timeout=60)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("test: the shared fixture world.import failed, so the 2 tests that need it (world) did not run",
                          result.stdout)
            self.assertIn("  Invalid cross-device link\n", result.stdout)
            # A failed test that is no fixture: its framework's failure blocks only, up to the next
            # status line; one that reported none is left to CTest's own summary.
            self.assertIn("test: alone failed:\n  a.cpp:12: Failure\n  Value of: x\n", result.stdout)
            self.assertNotIn("a long summary line", result.stdout)
            self.assertNotIn("quiet", result.stdout)


class RunDataTest(unittest.TestCase):
    """The run's data folder and the files the run itself writes there are the user's only."""

    def open_run_data(self, folder):
        script = 'umask 022; source "$1"; open_run_data "$2" run-server localserver.log'
        subprocess.run(["bash", "-c", script, "run", os.path.join(ROOT, "scripts", "run_data.sh"), folder],
                       check=True, timeout=20)

    def mode(self, path):
        return oct(os.stat(path).st_mode & 0o777)

    def test_new_and_kept_files_are_the_users_only(self):
        with tempfile.TemporaryDirectory() as parent:
            cases = [("a first run", os.path.join(parent, "fresh", "run-data"), False),
                     ("a rerun over files of an older run", os.path.join(parent, "kept"), True)]
            for name, folder, earlier in cases:
                with self.subTest(name):
                    if earlier:
                        os.makedirs(folder, mode=0o755)
                        os.chmod(folder, 0o755)
                        with open(os.path.join(folder, "run-server"), "w") as state:
                            state.write("4242 3\n")
                        os.chmod(os.path.join(folder, "run-server"), 0o644)
                    self.open_run_data(folder)
                    self.assertEqual(self.mode(folder), "0o700")
                    for file in ("run-server", "localserver.log"):
                        self.assertEqual(self.mode(os.path.join(folder, file)), "0o600", file)
                    if earlier:  # what the last run stored is kept
                        with open(os.path.join(folder, "run-server")) as state:
                            self.assertEqual(state.read(), "4242 3\n")


if __name__ == "__main__":
    unittest.main()
