"""Serves the browser build on 127.0.0.1 as a static host would: a file's precompressed .br or .gz
copy where the browser accepts that encoding, the hashed files kept by the browser for good, and
the page, the worker and the manifest asked for anew on every visit. Usage: serve.py FOLDER [PORT];
port 0 picks a free one. The first line printed is the address. FOLDER may be a link that is
pointed elsewhere while serving (a new deploy)."""
import functools
import http.server
import os
import re
import sys

# A file of the build whose name carries a hash of its contents (web/publish.py).
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }

    def cache_control(self, path):
        if HASHED.search(path):
            return "public, max-age=31536000, immutable"
        return "no-cache"

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = self.headers.get("Accept-Encoding", "")
        for encoding, suffix in ENCODINGS:
            if encoding in accepted and os.path.isfile(path + suffix):
                return self.send_file(path, path + suffix, encoding)
        if os.path.isfile(path):
            return self.send_file(path, path, None)
        return super().send_head()

    def send_file(self, path, stored, encoding):
        body = open(stored, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", self.cache_control(path))
        self.end_headers()
        return body

    def log_message(self, format, *args):
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
