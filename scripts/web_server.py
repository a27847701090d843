#!/usr/bin/env python3
"""Serves one folder (the browser build) over HTTP for playing it in a browser.

Only files inside that folder are served: no directory listings, nothing reached
through "..", an encoded separator or a link that points outside it. Every response
says it must be revalidated, so a reload after a rebuild gets the new build.

Usage: web_server.py FOLDER [--host ADDR] [--port PORT]   (port 0: any free one)
Prints one line saying where to open it, then serves until interrupted.
"""
import argparse
import http.server
import os
import posixpath
import socket
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".png": "image/png",
    ".ico": "image/x-icon",
}


def resolve(root, url_path):
    """The file under root that url_path names, or None when it names nothing servable."""
    path = urllib.parse.unquote(urllib.parse.urlsplit(url_path).path, errors="strict")
    if "\0" in path or "\\" in path:
        return None
    parts = [p for p in posixpath.normpath("/" + path).split("/") if p]
    if any(p in (".", "..") for p in parts):
        return None
    candidate = os.path.realpath(os.path.join(root, *parts))
    if candidate != root and not candidate.startswith(root + os.sep):
        return None
    if os.path.isdir(candidate):
        candidate = os.path.join(candidate, "index.html")
    return candidate if os.path.isfile(candidate) else None


def make_handler(root):
    class Handler(http.server.BaseHTTPRequestHandler):
        server_version = "chamber-run-web"
        sys_version = ""

        def do_GET(self):
            self.serve(send_body=True)

        def do_HEAD(self):
            self.serve(send_body=False)

        def serve(self, send_body):
            try:
                file = resolve(root, self.path)
            except UnicodeDecodeError:
                file = None
            if file is None:
                self.send_error(404, "Not found")
                return
            try:
                with open(file, "rb") as f:
                    body = f.read()
            except OSError:
                self.send_error(404, "Not found")
                return
            ext = os.path.splitext(file)[1].lower()
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-cache")
            self.send_header("X-Content-Type-Options", "nosniff")
            self.end_headers()
            if send_body:
                self.wfile.write(body)

        def log_message(self, format, *args):
            pass  # one line at start-up is all the player needs

    return Handler


def local_addresses():
    """This machine's addresses a phone on the same network may reach."""
    found = []
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("192.0.2.1", 9))  # no packet is sent; it only picks the outgoing interface
            found.append(s.getsockname()[0])
    except OSError:
        pass
    return [a for a in found if not a.startswith("127.")]


def main():
    parser = argparse.ArgumentParser(description="Serve the browser build of Chamber Run.")
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8000)
    args = parser.parse_args()
    root = os.path.realpath(args.folder)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit(f"web_server.py: {root} has no index.html (build it first: scripts/web.sh --build-only)")
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port), make_handler(root))
    except OSError as e:
        sys.exit(f"web_server.py: cannot listen on {args.host}:{args.port}: {e.strerror}")
    port = server.server_address[1]
    if args.host in ("0.0.0.0", "::", ""):
        where = " or ".join(f"http://{a}:{port}/" for a in local_addresses()) or f"http://<this machine's address>:{port}/"
        print(f"Chamber Run: open {where} on a phone on the same network, or http://127.0.0.1:{port}/ here (Ctrl+C stops)", flush=True)
    else:
        host = f"[{args.host}]" if ":" in args.host else args.host
        print(f"Chamber Run: open http://{host}:{port}/ in a browser (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
