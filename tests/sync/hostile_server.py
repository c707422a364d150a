#!/usr/bin/env python3
"""A calendar server that misbehaves in every way the sync must survive.

hostile_server.py HOST PORT LOG [CERT KEY]
Each path is one way of failing; every request's method, path and Authorization header go to LOG.
"""
import http.server
import socketserver
import ssl
import sys
import time

HOST, PORT, LOG = sys.argv[1], int(sys.argv[2]), sys.argv[3]
TLS = sys.argv[4:6]
ELSEWHERE = "127.0.0.2"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def multistatus(self, body, length=True):
        self.send_response(207)
        self.send_header("Content-Type", "application/xml")
        if length:
            self.send_header("Content-Length", str(len(body)))
        else:
            self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)

    def any(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length:
            self.rfile.read(length)
        with open(LOG, "a") as log:
            log.write(f"{self.command} {self.headers.get('Host')}{self.path} "
                      f"auth={self.headers.get('Authorization') or '-'}\n")
        path = self.path.rstrip("/").split("/")[-1] if self.path != "/" else ""
        if path == "unauthorized":
            self.reply(401, b"no", [("WWW-Authenticate", 'Basic realm="x"')])
        elif path == "forbidden":
            self.reply(403, b"no")
        elif path == "broken":
            self.reply(500, b"Internal trouble")
        elif path in ("loop", "loop2"):
            self.reply(302, b"", [("Location", "/loop2/" if path == "loop" else "/loop/")])
        elif path == "away":
            self.reply(307, b"", [("Location", f"http://{ELSEWHERE}:{PORT}/cal/")])
        elif path == "big":
            self.multistatus(b"<d:multistatus xmlns:d='DAV:'>" + b" " * (4 * 1024 * 1024) + b"</d:multistatus>")
        elif path == "bigunsized":
            self.multistatus(b"<d:multistatus xmlns:d='DAV:'>" + b" " * (4 * 1024 * 1024) + b"</d:multistatus>",
                             length=False)
            self.close_connection = True
        elif path == "trickle":
            self.send_response(207)
            self.send_header("Content-Length", "100000")
            self.end_headers()
            try:
                for _ in range(100000):
                    self.wfile.write(b" ")
                    self.wfile.flush()
                    time.sleep(0.1)
            except OSError:
                pass
        elif path == "malformed":
            self.multistatus(b"<d:multistatus xmlns:d='DAV:'><d:response><d:href>/a.ics</d:href><d:propstat>"
                             b"<d:prop><d:getetag>\"1\"</d:getetag></d:prop></d:response></d:multistatus>")
        elif path == "hrefs":
            self.multistatus(b"<multistatus xmlns='DAV:'><sync-token>t</sync-token>"
                             + b"".join(b"<response><href>%d</href></response>" % i for i in range(100000))
                             + b"</multistatus>")
        elif path == "cal":
            # Somewhere else, and it wants credentials it must never get.
            self.reply(401, b"no", [("WWW-Authenticate", 'Basic realm="elsewhere"')])
        elif path == "ok":
            self.multistatus(b"<d:multistatus xmlns:d='DAV:'><d:sync-token>t1</d:sync-token></d:multistatus>")
        else:
            self.reply(404, b"")

    do_GET = do_PUT = do_DELETE = do_PROPFIND = do_REPORT = do_MKCALENDAR = any


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def serve(host):
    server = Server((host, PORT), Handler)
    if TLS:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(TLS[0], TLS[1])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    return server


if __name__ == "__main__":
    import threading

    servers = [serve(HOST)]
    if not TLS:
        servers.append(serve(ELSEWHERE))
    for s in servers[1:]:
        threading.Thread(target=s.serve_forever, daemon=True).start()
    servers[0].serve_forever()
