#!/usr/bin/env python3
"""The build folder's server: files inside it with their types, nothing else; silent and
slow clients closed, and many of them neither keep a new one waiting nor cost a thread or
a file's worth of memory each."""
import http.client
import os
import resource
import socket
import subprocess
import sys
import tempfile
import time
import unittest

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "web_server.py")
BIG = 2 << 30  # bytes of a sparse file: more than the memory the loaded server may use
MEMORY_LIMIT = 1 << 30


def make_build_folder(tmp):
    root = os.path.join(tmp, "web")
    os.makedirs(os.path.join(root, "sub"))
    files = {"index.html": b"<!doctype html>page", "chamber-run.wasm": b"\0asm", "chamber-run.js": b"js",
             "chamber-run.data": b"data", "sub/other.css": b"css",
             "manifest.webmanifest": b"{}", "service-worker.js": b"sw", "icon-192.png": b"png"}
    for name, body in files.items():
        with open(os.path.join(root, name), "wb") as f:
            f.write(body)
    with open(os.path.join(root, "big.data"), "wb") as f:
        f.truncate(BIG)
    with open(os.path.join(tmp, "secret.txt"), "w") as f:
        f.write("outside")
    os.symlink(os.path.join(tmp, "secret.txt"), os.path.join(root, "link.txt"))
    return root


class Served(unittest.TestCase):
    """A server of its own on a free port, started with `options` for the class's tests."""
    options = []

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="chamber-web-server-")
        root = make_build_folder(cls.tmp.name)

        def limit_memory():
            resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT, MEMORY_LIMIT))

        cls.server = subprocess.Popen([sys.executable, SERVER, root, "--port", "0", *cls.options],
                                      stdout=subprocess.PIPE, text=True, preexec_fn=limit_memory)
        line = cls.server.stdout.readline()
        cls.port = int(line.split("http://127.0.0.1:")[1].split("/")[0])

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait(5)
        cls.server.stdout.close()
        cls.tmp.cleanup()

    def connect(self, sent=b""):
        s = socket.create_connection(("127.0.0.1", self.port), timeout=5)
        self.addCleanup(s.close)
        if sent:
            s.sendall(sent)
        return s

    def get(self, path, method="GET"):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=5)
        conn.putrequest(method, path, skip_accept_encoding=True)
        conn.endheaders()
        response = conn.getresponse()
        body = response.read()
        conn.close()
        return response.status, response.getheader("Content-Type"), body


def read_until_closed(s):
    """How many bytes the server sends until it closes, and the first of them; a
    socket.timeout when it does not close."""
    count, first = 0, b""
    while True:
        try:
            data = s.recv(1 << 20)
        except ConnectionResetError:
            data = b""
        if not data:
            return count, first
        count += len(data)
        first += data[:max(0, 4096 - len(first))]


class WebServerTest(Served):
    def test_files_of_the_build_folder_come_with_their_types(self):
        cases = [("/", "text/html; charset=utf-8", b"<!doctype html>page"),
                 ("/index.html", "text/html; charset=utf-8", b"<!doctype html>page"),
                 ("/chamber-run.wasm", "application/wasm", b"\0asm"),
                 ("/chamber-run.js?v=2", "text/javascript; charset=utf-8", b"js"),
                 ("/chamber-run.data", "application/octet-stream", b"data"),
                 ("/sub/other.css", "text/css; charset=utf-8", b"css"),
                 # A browser installs the page only from a manifest of its own type, and
                 # registers a worker only when it is served as JavaScript.
                 ("/manifest.webmanifest", "application/manifest+json", b"{}"),
                 ("/service-worker.js", "text/javascript; charset=utf-8", b"sw"),
                 ("/icon-192.png", "image/png", b"png")]
        for path, kind, body in cases:
            with self.subTest(path=path):
                self.assertEqual(self.get(path), (200, kind, body))
        status, _, body = self.get("/chamber-run.wasm", method="HEAD")
        self.assertEqual((status, body), (200, b""))

    def test_nothing_outside_it_no_listing_and_no_other_methods(self):
        for path in ["/../secret.txt", "/sub/../../secret.txt", "/%2e%2e/secret.txt", "/%2E%2E%2Fsecret.txt",
                     "/..%5csecret.txt", "/link.txt", "/sub/", "/sub", "/missing.js", "/%00", "/%ff"]:
            with self.subTest(path=path):
                status, _, body = self.get(path)
                self.assertEqual(status, 404)
                self.assertNotIn(b"outside", body)
                self.assertNotIn(b"other.css", body)
        status, _, _ = self.get("/index.html", method="POST")
        self.assertEqual(status, 501)


class SilentAndSlowClientsTest(Served):
    options = ["--timeout", "0.3"]

    def test_a_client_that_sends_no_whole_request_is_closed(self):
        for sent in [b"", b"GET /index.h", b"GET /index.html HTTP/1.1\r\nHost: x\r\n"]:
            with self.subTest(sent=sent):
                self.assertEqual(read_until_closed(self.connect(sent)), (0, b""))

    def test_a_kept_alive_client_is_closed_once_it_stays_silent(self):
        _, received = read_until_closed(self.connect(b"GET /index.html HTTP/1.1\r\nHost: x\r\n\r\n"))
        self.assertIn(b" 200 OK\r\n", received.split(b"\n")[0] + b"\n", received[:80])
        self.assertTrue(received.endswith(b"\r\n\r\n<!doctype html>page"), received[-80:])

    def test_a_client_that_stops_taking_a_response_is_closed_before_it_has_it_all(self):
        s = self.connect(b"GET /big.data HTTP/1.1\r\nHost: x\r\n\r\n")
        time.sleep(1.0)  # takes nothing for longer than the timeout
        count, first = read_until_closed(s)
        self.assertTrue(first.startswith(b"HTTP/1.1 200 OK\r\n"), first[:80])
        self.assertLess(count, BIG)


class ManyClientsTest(Served):
    options = ["--timeout", "60", "--max-clients", "8"]

    def threads(self):
        return len(os.listdir(f"/proc/{self.server.pid}/task"))

    def stall(self, count):
        """Clients that connect and say nothing, stop halfway through a request, or take
        nothing of a big file they asked for."""
        kinds = [b"", b"GET /index.html HTTP/1.1\r\nHo", b"GET /big.data HTTP/1.1\r\nHost: x\r\n\r\n"]
        return [self.connect(kinds[i % len(kinds)]) for i in range(count)]

    def test_stalled_clients_keep_no_new_one_waiting(self):
        self.stall(30)
        start = time.monotonic()
        self.assertEqual(self.get("/index.html")[0], 200)
        self.assertLess(time.monotonic() - start, 5, "served long before the stalled clients time out")

    @unittest.skipUnless(os.path.isdir("/proc/self/task"), "threads are counted in /proc")
    def test_threads_do_not_grow_with_clients(self):
        self.assertEqual(self.get("/index.html")[0], 200)
        before = self.threads()
        self.stall(30)
        self.assertEqual(self.get("/index.html")[0], 200)
        self.assertLessEqual(self.threads(), before)

    def test_a_file_bigger_than_the_server_may_hold_in_memory_is_streamed(self):
        self.stall(6)  # two of them hold a response of the big file
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=5)
        self.addCleanup(conn.close)
        conn.request("GET", "/big.data")
        response = conn.getresponse()
        self.assertEqual((response.status, response.getheader("Content-Length")), (200, str(BIG)))
        first = response.read(8 << 20)
        self.assertEqual(first, bytes(len(first)))
        self.assertEqual(len(first), 8 << 20)


if __name__ == "__main__":
    unittest.main()
