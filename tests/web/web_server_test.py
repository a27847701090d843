#!/usr/bin/env python3
"""The build folder's server: files inside it with their types, nothing else."""
import http.client
import os
import subprocess
import sys
import tempfile
import unittest

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "web_server.py")


class WebServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="chamber-web-server-")
        root = os.path.join(cls.tmp.name, "web")
        os.makedirs(os.path.join(root, "sub"))
        files = {"index.html": b"<!doctype html>page", "chamber-run.wasm": b"\0asm", "chamber-run.js": b"js",
                 "chamber-run.data": b"data", "sub/other.css": b"css"}
        for name, body in files.items():
            with open(os.path.join(root, name), "wb") as f:
                f.write(body)
        with open(os.path.join(cls.tmp.name, "secret.txt"), "w") as f:
            f.write("outside")
        os.symlink(os.path.join(cls.tmp.name, "secret.txt"), os.path.join(root, "link.txt"))
        cls.server = subprocess.Popen([sys.executable, SERVER, root, "--port", "0"], stdout=subprocess.PIPE, text=True)
        line = cls.server.stdout.readline()
        cls.port = int(line.split("http://127.0.0.1:")[1].split("/")[0])

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait(5)
        cls.server.stdout.close()
        cls.tmp.cleanup()

    def get(self, path, method="GET"):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=5)
        conn.putrequest(method, path, skip_accept_encoding=True)
        conn.endheaders()
        response = conn.getresponse()
        body = response.read()
        conn.close()
        return response.status, response.getheader("Content-Type"), body

    def test_files_of_the_build_folder_come_with_their_types(self):
        cases = [("/", "text/html; charset=utf-8", b"<!doctype html>page"),
                 ("/index.html", "text/html; charset=utf-8", b"<!doctype html>page"),
                 ("/chamber-run.wasm", "application/wasm", b"\0asm"),
                 ("/chamber-run.js?v=2", "text/javascript; charset=utf-8", b"js"),
                 ("/chamber-run.data", "application/octet-stream", b"data"),
                 ("/sub/other.css", "text/css; charset=utf-8", b"css")]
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


if __name__ == "__main__":
    unittest.main()
