#!/usr/bin/python3
"""Misbehaving peers for Tarnwick's soak test, on 127.0.0.1 only.

    soak_peers.py pages              a spot site; prints "http://127.0.0.1:PORT/" first
    soak_peers.py telnet PORT PASS   a telnet client that logs in, floods, disconnects mid-line
                                     and reconnects, until its standard input closes

The spot site answers each request with the next behaviour of a fixed round: a page of 100 spots,
a page after a 2-second wait, a server error, a redirect to a page, a connection dropped without a
reply, a page of 2,000 spots, and a body that stops halfway. Every page brings new spots.
"""

import socket
import sys
import threading
import time

PAGE_ROUND = ["page", "slow", "error", "redirect", "drop", "large", "halfway"]


def spot_row(number):
    # Calls differ from page to page, so the flood gate lets wanted spots through.
    prefix = ["JA1", "JA6", "JR6", "JH1", "8J1"][number % 5]
    letters = "".join(chr(ord("A") + (number // 26 ** i) % 26) for i in range(3))
    return (
        f"<tr><td><LineStart><!--{number}--></LineStart><Date>2026/12/14</Date><Time>12:{number % 60:02d}</Time>\n"
        f"<CallSignTo><a href='https://www.qrz.com/db/{prefix}{letters}' target='_blank' > {prefix}{letters}</a></CallSignTo><Freq>7,0{number % 90 + 10:02d}.0</Freq><Mode>CW</Mode>\n"
        f"<Qth>{1000 + number % 4000}</Qth><QthName>札幌市</QthName><Distance>{number % 1500}km</Distance>"
        f"<Comments>599 &amp; 73</Comments><CallSignFrom>JH1XYZ</CallSignFrom><font title='東京都'>"
        f"<QthFrom>1001</QthFrom></font></LineEnd></td></tr>\r\n"
    )


class Site:
    def __init__(self):
        self.requests = 0
        self.next_spot = 1
        self.lock = threading.Lock()

    def page(self, spots):
        with self.lock:
            first = self.next_spot
            self.next_spot += 7
        rows = "".join(spot_row(first + i) for i in range(spots))
        return ("<html><body><table>\r\n" + rows + "</table></body></html>\r\n").encode("utf-8")

    def serve(self, client):
        with client:
            client.settimeout(10)
            request = b""
            while b"\r\n\r\n" not in request:
                chunk = client.recv(4096)
                if not chunk:
                    return
                request += chunk
            with self.lock:
                kind = PAGE_ROUND[self.requests % len(PAGE_ROUND)]
                self.requests += 1
            if request.startswith(b"GET /moved"):
                kind = "page"
            if kind == "drop":
                return
            if kind == "error":
                body = b"busy"
                client.sendall(b"HTTP/1.1 500 Busy\r\nContent-Length: 4\r\nConnection: close\r\n\r\n" + body)
                return
            if kind == "redirect":
                client.sendall(b"HTTP/1.1 302 Found\r\nLocation: /moved\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
                return
            if kind == "slow":
                time.sleep(2)
            body = self.page(2000 if kind == "large" else 100)
            length = len(body)
            if kind == "halfway":
                body = body[: length // 2]
            header = f"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: {length}\r\nConnection: close\r\n\r\n"
            client.sendall(header.encode() + body)


def run_pages():
    site = Site()
    server = socket.socket()
    server.bind(("127.0.0.1", 0))
    server.listen(16)
    print(f"http://127.0.0.1:{server.getsockname()[1]}/", flush=True)
    threading.Thread(target=lambda: (sys.stdin.read(), server.close()), daemon=True).start()
    while True:
        try:
            client, _ = server.accept()
        except OSError:
            return
        threading.Thread(target=site.serve, args=(client,), daemon=True).start()


def read_until(sock, marker, limit=10.0):
    sock.settimeout(limit)
    seen = b""
    while marker not in seen:
        chunk = sock.recv(65536)
        if not chunk:
            break
        seen += chunk
    return seen


def run_telnet(port, password):
    stop = threading.Event()
    threading.Thread(target=lambda: (sys.stdin.read(), stop.set()), daemon=True).start()
    sessions = 0
    while not stop.is_set():
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=10) as sock:
                read_until(sock, b"QRZ?")
                sock.sendall(password.encode() + b"\r\n")
                time.sleep(0.3)
                for burst in range(5):
                    sock.sendall(b"R\r\nD 1\r\nD LOG\r\n?\r\nnonsense\r\n" + b"X" * 3000 + b"\r\n")
                    time.sleep(0.05)
                # Drain what came, then leave in the middle of a line.
                sock.settimeout(0.5)
                try:
                    while sock.recv(65536):
                        pass
                except OSError:
                    pass
                sock.sendall(b"D LO")
            sessions += 1
        except OSError:
            time.sleep(0.2)
    print(f"sessions {sessions}", flush=True)


if __name__ == "__main__":
    if sys.argv[1] == "pages":
        run_pages()
    else:
        run_telnet(int(sys.argv[2]), sys.argv[3])
