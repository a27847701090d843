#!/usr/bin/env python3
"""Serves one folder (the browser build) over HTTP for playing it in a browser.

Only files inside that folder are served: no directory listings, nothing reached
through "..", an encoded separator or a link that points outside it. Every response
says it must be revalidated, so a reload after a rebuild gets the new build (once the
page's worker keeps the page for offline play, the reload after that: the page says so).

One thread serves every client, each a task of its own: a client costs a socket and at
most one chunk of a file in memory, whatever its number or speed. A client that sends no
whole request, or takes none of a response, for --timeout seconds is closed; past
--max-clients clients, the one quiet the longest is closed to let a new one in.

Usage: web_server.py FOLDER [--host ADDR] [--port PORT] [--timeout SECONDS] [--max-clients N]
(port 0: any free one). Prints one line saying where to open it, then serves until
interrupted.
"""
import argparse
import asyncio
import collections
import email.utils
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
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".ico": "image/x-icon",
}

CHUNK = 64 * 1024  # bytes of a file read and sent at a time
HEAD_LIMIT = 16 * 1024  # bytes of a request line and headers together; a browser sends far fewer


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


class Request:
    """A request's line and headers; `error` is a status when they are not a request."""

    def __init__(self, head):
        self.error = None
        self.method = self.target = ""
        self.headers = {}
        lines = head.decode("iso-8859-1").lstrip("\r\n").split("\r\n")
        words = lines[0].split()
        if len(words) != 3 or not words[2].startswith("HTTP/1."):
            self.error = 400
            return
        self.method, self.target, version = words
        for line in lines[1:]:
            if not line:
                continue
            name, colon, value = line.partition(":")
            if not colon or not name or name != name.strip():
                self.error = 400
                return
            self.headers[name.lower()] = value.strip()
        connection = self.headers.get("connection", "").lower()
        self.keep_alive = "close" not in connection if version == "HTTP/1.1" else "keep-alive" in connection
        # A body is never read (no method here takes one): the connection cannot be reused.
        if self.headers.get("content-length", "0") != "0" or "transfer-encoding" in self.headers:
            self.keep_alive = False


REASONS = {200: "OK", 400: "Bad request", 404: "Not found", 431: "Request header fields too large",
           501: "Not implemented"}


class Server:
    def __init__(self, root, timeout, max_clients):
        self.root = root
        self.timeout = timeout
        self.max_clients = max_clients
        self.clients = collections.OrderedDict()  # writer -> None, the longest quiet first

    def heard(self, writer):
        """Marks a client active; raises when it was closed to let a new one in."""
        if writer not in self.clients:
            raise ConnectionResetError("closed for a new client")
        self.clients.move_to_end(writer)

    async def client(self, reader, writer):
        self.clients[writer] = None
        while len(self.clients) > self.max_clients:
            quiet, _ = self.clients.popitem(last=False)
            quiet.transport.abort()
        try:
            while await self.answer(reader, writer):
                pass
            writer.close()  # after what is still buffered has gone out
            await asyncio.wait_for(writer.wait_closed(), self.timeout)
        except (asyncio.TimeoutError, asyncio.IncompleteReadError, OSError):
            pass  # gone, silent or too slow: nothing more is owed to it
        finally:
            self.clients.pop(writer, None)
            writer.transport.abort()

    async def answer(self, reader, writer):
        """Serves one request; True when the connection stays open for another."""
        try:
            head = await asyncio.wait_for(reader.readuntil(b"\r\n\r\n"), self.timeout)
        except asyncio.LimitOverrunError:
            self.send(writer, 431, {}, keep_alive=False)
            return False
        self.heard(writer)
        request = Request(head)
        if request.error:
            self.send(writer, request.error, {}, keep_alive=False)
            return False
        if request.method not in ("GET", "HEAD"):
            self.send(writer, 501, {}, keep_alive=False)
            return False
        try:
            file = resolve(self.root, request.target)
            body = open(file, "rb") if file else None
        except (UnicodeDecodeError, OSError):
            body = None
        if body is None:
            self.send(writer, 404, {}, request.keep_alive, send_body=request.method == "GET")
            return request.keep_alive
        with body:
            size = os.fstat(body.fileno()).st_size
            ext = os.path.splitext(file)[1].lower()
            fields = {"Content-Type": TYPES.get(ext, "application/octet-stream"), "Content-Length": str(size)}
            writer.write(self.head(200, fields, request.keep_alive))
            if request.method == "HEAD":
                return request.keep_alive
            left = size
            while left > 0:
                chunk = body.read(min(CHUNK, left))
                if not chunk:
                    return False  # the file shrank while sent: the short body ends the connection
                writer.write(chunk)
                left -= len(chunk)
                # Waits while the client has not taken what is buffered: the next chunk is read
                # only then, so a stalled client holds one chunk, never the whole file.
                await asyncio.wait_for(writer.drain(), self.timeout)
                self.heard(writer)
        return request.keep_alive

    def head(self, status, fields, keep_alive):
        lines = [f"HTTP/1.1 {status} {REASONS[status]}", "Server: chamber-run-web",
                 "Date: " + email.utils.formatdate(usegmt=True)]
        lines += [f"{name}: {value}" for name, value in fields.items()]
        lines += ["Cache-Control: no-cache", "X-Content-Type-Options: nosniff"]
        if not keep_alive:
            lines.append("Connection: close")
        return ("\r\n".join(lines) + "\r\n\r\n").encode("iso-8859-1")

    def send(self, writer, status, fields, keep_alive, send_body=True):
        body = f"{status} {REASONS[status]}\n".encode()
        fields = dict(fields, **{"Content-Type": "text/plain; charset=utf-8", "Content-Length": str(len(body))})
        writer.write(self.head(status, fields, keep_alive) + (body if send_body else b""))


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


def positive(kind):
    def parse(text):
        value = kind(text)
        if value <= 0:
            raise argparse.ArgumentTypeError(f"must be more than 0: {text}")
        return value
    return parse


async def serve(listener, server):
    async with await asyncio.start_server(server.client, sock=listener, limit=HEAD_LIMIT):
        await asyncio.Event().wait()


def main():
    parser = argparse.ArgumentParser(description="Serve the browser build of Chamber Run.")
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8000)
    # A phone on a weak network still takes a chunk within this; a client that does not is gone.
    parser.add_argument("--timeout", type=positive(float), default=20.0, metavar="SECONDS",
                        help="close a client that sends no request, or takes no part of a response, "
                             "for this long (default 20)")
    parser.add_argument("--max-clients", type=positive(int), default=256, metavar="N",
                        help="clients served at once; a new one closes the one quiet the longest (default 256)")
    args = parser.parse_args()
    root = os.path.realpath(args.folder)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit(f"web_server.py: {root} has no index.html (build it first: scripts/web.sh --build-only)")
    family = socket.AF_INET6 if ":" in args.host else socket.AF_INET
    try:
        listener = socket.create_server((args.host, args.port), family=family, backlog=128,
                                        dualstack_ipv6=args.host == "::" and socket.has_dualstack_ipv6())
    except OSError as e:
        sys.exit(f"web_server.py: cannot listen on {args.host}:{args.port}: {e.strerror}")
    port = listener.getsockname()[1]
    if args.host in ("0.0.0.0", "::", ""):
        where = " or ".join(f"http://{a}:{port}/" for a in local_addresses()) or f"http://<this machine's address>:{port}/"
        print(f"Chamber Run: open {where} on a phone on the same network, or http://127.0.0.1:{port}/ here (Ctrl+C stops)", flush=True)
    else:
        host = f"[{args.host}]" if ":" in args.host else args.host
        print(f"Chamber Run: open http://{host}:{port}/ in a browser (Ctrl+C stops)", flush=True)
    try:
        asyncio.run(serve(listener, Server(root, args.timeout, args.max_clients)))
    except KeyboardInterrupt:
        pass
    finally:
        listener.close()


if __name__ == "__main__":
    main()
