#!/usr/bin/env python3
"""A list server for the download tests, on 127.0.0.1 only.

Each request's path and query say how to answer, e.g.
  /t1/list.txt?busy=3&size=5000      503 for the first 3 requests of this path, then 5000 bytes
                                     (&retryafter=60: the 503s say Retry-After: 60)
  /t2/list.txt?status=500            always 500 (also 404, 301 with &location=...)
  /t3/list.txt?size=1000&cut=600     Content-Length 1000, closes after 600 bytes
  /t4/list.txt?size=800&nolength=1   no Content-Length, closes after the body
  /t5/list.txt?size=9000&reset=4000  a connection reset after 4000 bytes, once the client has
                                     read them
  /t6/list.txt?stall=30&size=10&after=5   headers and 5 bytes, then silence for 30 s
  /t7/list.txt?stallhead=30          silence before the status line
  /t8/list.txt?size=100&trickle=500  one byte every 500 ms (&piece=64: 64 bytes at a time)
The body is a fixed pattern: byte i is 'A' + i % 26, with a line feed every 64 bytes,
unless DIR/files holds a file at the request's path (/ndxc/is/bib12.txt ->
DIR/files/ndxc/is/bib12.txt): then the body is that file (its size the size),
with the same options. A served file comes with an ETag and a Last-Modified
(its modification time), and a request whose If-None-Match or
If-Modified-Since says the client has that file is answered 304 Not Modified
(&ignorevalidators=1, or a file ignore-validators in DIR or in a folder of
DIR/files above the file: answered 200 all the same; &novalidators=1: neither
header sent). A path in a folder of DIR/files that holds no such file is
answered 404.
Counts are kept per path (without the query). Every request is logged to
DIR/log as "REQ<TAB>target<TAB>method<TAB>header|header..."; a TLS hello on
the plain port is logged as "TLSHELLO". The ports go to DIR/ports as
"http=N tls=M". The server stops when DIR/stop appears, when its standard
input ends (--watch-stdin), when DIR goes, or after --idle seconds without a
request; on the way out it leaves DIR/stopped. One server serves a whole test
program: each test keeps to paths under a folder of its own.
"""
import argparse
import email.utils
import os
import socket
import ssl
import struct
import subprocess
import sys
import threading
import time
import urllib.parse
import zlib

lock = threading.Lock()
hits = {}
last_request = [time.monotonic()]


def body_bytes(n):
    out = bytearray(n)
    for i in range(n):
        out[i] = 10 if i % 64 == 63 else 65 + i % 26
    return bytes(out)


BIG_BLOCK = None


def big_stream(n):
    # The pattern repeats every 64*26 bytes: send whole periods from one block.
    global BIG_BLOCK
    period = 64 * 26
    if BIG_BLOCK is None:
        BIG_BLOCK = body_bytes(period * 40)
    sent = 0
    while sent < n:
        start = sent % period
        m = min(len(BIG_BLOCK) - start, n - sent)
        yield BIG_BLOCK[start:start + m]
        sent += m


def log(logdir, line):
    with lock:
        with open(os.path.join(logdir, "log"), "a", encoding="latin-1") as f:
            f.write(line + "\n")


def read_request(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        part = conn.recv(4096)
        if not part:
            return None
        data += part
        if len(data) > 65536:
            return None
    head = data.split(b"\r\n\r\n", 1)[0].decode("latin-1")
    lines = head.split("\r\n")
    return lines[0], lines[1:]


def served_file(logdir, path):
    # Only files inside DIR/files.
    base = os.path.realpath(os.path.join(logdir, "files"))
    name = os.path.realpath(os.path.join(base, urllib.parse.unquote(path).lstrip("/")))
    if not name.startswith(base + os.sep) or not os.path.isfile(name):
        return None
    with open(name, "rb") as f:
        return f.read()


def missing_file(logdir, path):
    # A file asked for in a folder of DIR/files that does not hold it.
    base = os.path.realpath(os.path.join(logdir, "files"))
    name = os.path.realpath(os.path.join(base, urllib.parse.unquote(path).lstrip("/")))
    return name.startswith(base + os.sep) and os.path.isdir(os.path.dirname(name)) and not os.path.exists(name)


def validators(logdir, path, served):
    name = os.path.join(logdir, "files", urllib.parse.unquote(path).lstrip("/"))
    etag = '"%08x-%d"' % (zlib.crc32(served), len(served))
    return etag, email.utils.formatdate(int(os.path.getmtime(name)), usegmt=True)


def ignores_validators(logdir, path):
    # DIR/ignore-validators, or one in a folder of DIR/files above the file.
    if os.path.exists(os.path.join(logdir, "ignore-validators")):
        return True
    base = os.path.realpath(os.path.join(logdir, "files"))
    folder = os.path.dirname(os.path.realpath(os.path.join(base, urllib.parse.unquote(path).lstrip("/"))))
    while folder.startswith(base + os.sep):
        if os.path.exists(os.path.join(folder, "ignore-validators")):
            return True
        folder = os.path.dirname(folder)
    return False


def client_unread(conn):
    # The bytes in the client's receive queue that it has not read yet, when
    # both ends are on this machine and it keeps a table of its sockets
    # (Linux: /proc/net/tcp); None when that cannot be told.
    def hexaddr(addr):
        return "%08X:%04X" % (struct.unpack("<I", socket.inet_aton(addr[0]))[0], addr[1])
    try:
        mine, theirs = hexaddr(conn.getsockname()), hexaddr(conn.getpeername())
        with open("/proc/net/tcp") as f:
            for line in f.readlines()[1:]:
                fields = line.split()
                if fields[1] == theirs and fields[2] == mine:
                    return int(fields[4].split(":")[1], 16)
    except (OSError, ValueError, IndexError):
        pass
    return None


def wait_until_read(conn):
    # Until the client has read every byte sent (Linux: none of them waits
    # unacknowledged here, TIOCOUTQ, nor unread in the client's receive
    # queue), so that a reset drops none of them and finds the client waiting
    # for more; at most 5 s. Elsewhere a fixed half second.
    try:
        import fcntl
        import termios
    except ImportError:
        time.sleep(0.5)
        return
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        unacked = struct.unpack("i", fcntl.ioctl(conn.fileno(), termios.TIOCOUTQ, struct.pack("i", 0)))[0]
        if unacked == 0 and client_unread(conn) in (0, None):
            return
        time.sleep(0.002)


def header_value(headers, name):
    for h in headers:
        k, _, v = h.partition(":")
        if k.strip().lower() == name.lower():
            return v.strip()
    return None


def handle(conn, logdir, secure):
    conn.settimeout(20)
    try:
        if not secure:
            first = conn.recv(1, socket.MSG_PEEK)
            if first[:1] == b"\x16":
                log(logdir, "TLSHELLO")
                return
        req = read_request(conn)
        if req is None:
            return
        line, headers = req
        parts = line.split(" ")
        method, target = (parts + ["", ""])[:2]
        last_request[0] = time.monotonic()
        log(logdir, "REQ\t%s\t%s\t%s\t%s" % (target, method, "https" if secure else "http", "|".join(headers)))
        url = urllib.parse.urlsplit(target)
        q = {k: v[0] for k, v in urllib.parse.parse_qs(url.query).items()}
        with lock:
            hits[url.path] = hits.get(url.path, 0) + 1
            count = hits[url.path]

        def num(name, default=0):
            return int(q.get(name, default))

        if num("stallhead"):
            time.sleep(min(num("stallhead"), 120))
            return
        if count <= num("busy"):
            retry = ("Retry-After: %s\r\n" % q["retryafter"]) if "retryafter" in q else ""
            conn.sendall(("HTTP/1.1 503 Service Unavailable\r\n%sContent-Length: 4\r\nConnection: close\r\n\r\nbusy"
                          % retry).encode("latin-1"))
            return
        status = num("status", 200)
        if status != 200:
            extra = ""
            if "location" in q:
                extra = "Location: %s\r\n" % q["location"]
            text = b"not the list\n"
            conn.sendall(("HTTP/1.1 %d Whatever\r\n%sContent-Length: %d\r\nConnection: close\r\n\r\n"
                            % (status, extra, len(text))).encode("latin-1") + text)
            return
        served = served_file(logdir, url.path)
        if served is None and missing_file(logdir, url.path):
            text = b"not found\n"
            conn.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: %d\r\nConnection: close\r\n\r\n" % len(text)
                         + text)
            return
        size = len(served) if served is not None else num("size", 100)
        extra = ""
        if served is not None and not num("novalidators"):
            etag, modified = validators(logdir, url.path, served)
            extra = "ETag: %s\r\nLast-Modified: %s\r\n" % (etag, modified)
            asked_tag = header_value(headers, "If-None-Match")
            asked_since = header_value(headers, "If-Modified-Since")
            if asked_tag is not None:
                unchanged = asked_tag == etag
            elif asked_since is not None:
                unchanged = asked_since == modified
            else:
                unchanged = False
            ignore = num("ignorevalidators") or ignores_validators(logdir, url.path)
            if unchanged and not ignore:
                conn.sendall(("HTTP/1.1 304 Not Modified\r\n%sConnection: close\r\n\r\n" % extra).encode("latin-1"))
                return

        def stream(n):
            if served is None:
                yield from big_stream(n)
            else:
                yield served[:n]
        head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n" + extra
        if not num("nolength"):
            head += "Content-Length: %d\r\n" % size
        conn.sendall((head + "\r\n").encode("latin-1"))
        limit = size
        for key in ("cut", "reset", "after"):
            if key in q:
                limit = min(limit, num(key))
        sent = 0
        if num("trickle"):
            piece = max(1, num("piece", 1))
            for b in stream(limit):
                for i in range(0, len(b), piece):
                    conn.sendall(b[i:i + piece])
                    time.sleep(num("trickle") / 1000.0)
        else:
            for block in stream(limit):
                conn.sendall(block)
                sent += len(block)
        if num("stall"):
            time.sleep(min(num("stall"), 120))
            return
        if "reset" in q:
            # A reset drops whatever the client has not read yet; and a
            # client that hears of it only after it has read the rest
            # (WinINet under Wine) takes it for the body's end.
            wait_until_read(conn)
            conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            return
    except (OSError, ssl.SSLError):
        pass
    finally:
        try:
            conn.close()
        except OSError:
            pass


def make_certs(d):
    def run(*args):
        subprocess.run(["openssl"] + list(args), check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    for name in ("ca", "otherca"):
        run("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=Test %s" % name,
            "-keyout", os.path.join(d, name + ".key"), "-out", os.path.join(d, name + ".pem"))
    run("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1",
        "-keyout", os.path.join(d, "server.key"), "-out", os.path.join(d, "server.csr"))
    with open(os.path.join(d, "ext"), "w") as f:
        f.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n")
    run("x509", "-req", "-in", os.path.join(d, "server.csr"), "-CA", os.path.join(d, "ca.pem"),
        "-CAkey", os.path.join(d, "ca.key"), "-CAcreateserial", "-days", "2",
        "-extfile", os.path.join(d, "ext"), "-out", os.path.join(d, "server.pem"))


def serve(sock, logdir, ctx):
    while True:
        try:
            conn, _ = sock.accept()
        except OSError:
            return

        def work(c=conn):
            if ctx is not None:
                try:
                    c.settimeout(20)
                    c = ctx.wrap_socket(c, server_side=True)
                except (OSError, ssl.SSLError):
                    c.close()
                    return
            handle(c, logdir, ctx is not None)

        threading.Thread(target=work, daemon=True).start()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dir", required=True)
    ap.add_argument("--tls", action="store_true")
    ap.add_argument("--idle", type=float, default=1800)
    ap.add_argument("--watch-stdin", action="store_true")
    a = ap.parse_args()

    plain = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    plain.bind(("127.0.0.1", 0))
    plain.listen(64)
    ports = "http=%d" % plain.getsockname()[1]
    threading.Thread(target=serve, args=(plain, a.dir, None), daemon=True).start()
    if a.tls:
        make_certs(a.dir)
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(os.path.join(a.dir, "server.pem"), os.path.join(a.dir, "server.key"))
        secure = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        secure.bind(("127.0.0.1", 0))
        secure.listen(64)
        ports += " tls=%d" % secure.getsockname()[1]
        threading.Thread(target=serve, args=(secure, a.dir, ctx), daemon=True).start()
    tmp = os.path.join(a.dir, "ports.tmp")
    with open(tmp, "w") as f:
        f.write(ports + "\n")
    os.replace(tmp, os.path.join(a.dir, "ports"))

    if a.watch_stdin:
        def watch():
            sys.stdin.read()
            os._exit(0)
        threading.Thread(target=watch, daemon=True).start()
    started = time.monotonic()
    while True:
        time.sleep(0.1)
        if os.path.exists(os.path.join(a.dir, "stop")) or not os.path.isdir(a.dir):
            break
        now = time.monotonic()
        if now - last_request[0] > a.idle or now - started > 4 * 3600:
            break
    try:
        with open(os.path.join(a.dir, "stopped"), "w"):
            pass
    except OSError:
        pass
    os._exit(0)


if __name__ == "__main__":
    main()
