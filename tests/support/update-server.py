#!/usr/bin/env python3
"""The update tests' web server: Python's http.server serving a folder on 127.0.0.1, with
the tricks of a hostile server for the paths named in <root>/tricks.json, which is read
at every request:

    {"/kolu/update_system.zip": {"drip": 0.05},
     "/kolu/update_system.txt": {"redirect": "/mirror/kolu/update_system.txt",
                                 "status": 302, "body": 1000}}

  drip      the file is sent one byte at a time, this many seconds apart
  redirect  answered with this Location and status, and a page of "body" bytes

Usage: update-server.py ROOT; prints "port N" once it listens, and serves until killed.
"""
import functools
import http.server
import json
import os
import sys
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, format, *args):
        pass

    def tricks(self):
        try:
            with open(os.path.join(self.directory, "tricks.json"), encoding="utf-8") as file:
                return json.load(file).get(self.path.split("?")[0], {})
        except (OSError, ValueError):
            return {}

    def do_GET(self):
        trick = self.tricks()
        if "redirect" in trick:
            body = b"r" * int(trick.get("body", 0))
            self.send_response(int(trick.get("status", 302)))
            self.send_header("Location", trick["redirect"])
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        if "drip" in trick:
            path = self.translate_path(self.path)
            try:
                with open(path, "rb") as file:
                    data = file.read()
            except OSError:
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            try:
                for index in range(len(data)):
                    self.wfile.write(data[index:index + 1])
                    self.wfile.flush()
                    time.sleep(float(trick["drip"]))
            except OSError:
                pass
            return
        super().do_GET()


def main():
    root = sys.argv[1]
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Handler, directory=root))
    server.daemon_threads = True
    print("port", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
