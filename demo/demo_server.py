#!/usr/bin/python3
"""Demo spot site for Tarnwick: serves the sample spot pages of demo/pages on 127.0.0.1.

    /usr/bin/python3 demo/demo_server.py [--port 18080] [--static] [--quiet]

Every request for a page puts one fresh spot at the top of its list, taken in turn from a small
pool for that page and stamped with the current Japanese time, so each patrol finds something
new; the newest five fresh spots are kept. --static serves the files exactly as they are.
--port 0 lets the system choose a free port. The first line written to standard output is the
address served, e.g. "http://127.0.0.1:18080/". Stop it with Ctrl+C or SIGTERM.

The pages follow the layout of Tarnwick's default extraction template: every spot runs from the
start word "<LineStart>" to the end word "</LineEnd>" and holds its fields in the tags the template
names, the call signs standing in links (" > JA1ABC</a></CallSignTo>").
"""

import argparse
import datetime
import html
import http.server
import pathlib
import re
import signal
import sys
import threading

PAGES_DIR = pathlib.Path(__file__).resolve().parent / "pages"
FRESH_SPOTS_KEPT = 5
JST = datetime.timezone(datetime.timedelta(hours=9))

# One spot as the spot site writes it: one table row over several source lines, broken only
# between tags, since Tarnwick joins the lines of a page without a space.
SPOT_ROW = """<tr>
<td><LineStart><!--{number}--></LineStart><Date>{date}</Date></td>
<td><Time>{time}</Time></td>
<td><CallSignTo><a href="https://www.qrz.com/db/{call_link}" target="_blank" > {call}</a></CallSignTo></td>
<td><Freq>{freq}</Freq></td>
<td><Mode>{mode}</Mode></td>
<td><Qth>{code}</Qth></td>
<td><QthName>{qth}</QthName></td>
<td><Distance>{distance}</Distance></td>
<td><Comments>{comments}</Comments></td>
<td><CallSignFrom><a href="https://www.qrz.com/db/{spotter_link}" target="_blank" > {spotter}</a></CallSignFrom></td>
<td><font title='{spotter_qth}'><QthFrom>{spotter_code}</QthFrom></font></LineEnd></td>
</tr>
"""

# Fresh spots per page: (call, kHz, mode, code, location, km, comments, spotter, its location, its code).
POOLS = {
    "cw7.html": [
        ("JA6GPR", "7,016.0", "CW", "4101", "佐賀県佐賀市", "905", "599 TU", "JA1ABC", "東京都練馬区", "100120"),
        ("JA8JTR", "7,026.0", "CW", "0102", "北海道函館市", "690", "579 QSB", "JE1TRV", "埼玉県さいたま市", "1301"),
        ("JA2FSM", "7,003.5", "CW", "2001", "愛知県名古屋市", "270", "CQ DX", "JH1OGC", "神奈川県横浜市", "1101"),
        ("8J1RL", "7,011.0", "CW", "100103", "東京都港区", "8", "記念局 QSL via JARL", "JA7XYZ", "宮城県仙台市", "0601"),
        ("JR6BC/6", "7,020.0", "CW", "4701", "沖縄県那覇市", "1560", "599 移動運用", "JA1ABC", "東京都練馬区", "100120"),
    ],
    "cw3_5.html": [
        ("JA6UBY", "3,528.0", "CW", "4401", "大分県大分市", "780", "599 BK", "JA1YAA", "東京都新宿区", "100104"),
        ("JL8XYZ", "3,515.0", "CW", "0112", "北海道釧路市", "1020", "559 QRN", "JA7KY", "岩手県盛岡市", "0301"),
        ("JA3QRP", "3,538.0", "CW", "2201", "京都府京都市", "370", "QRP 2W &amp; ﾛﾝｸﾞﾜｲﾔｰ", "JA9MAT", "富山県富山市", "2801"),
        ("JA1CTV", "3,521.0", "CW", "1201", "千葉県千葉市", "35", "599", "JA5FBZ", "香川県高松市", "3601"),
    ],
    "latest.html": [
        ("JD1BLY", "14,010.0", "CW", "10016A", "東京都小笠原村", "1000", "599 ～ 559", "JA1NLX", "千葉県千葉市", "1201"),
        ("JA6CM", "21,022.0", "CW", "4301", "熊本県熊本市", "900", "599 TU", "JO1KVS", "神奈川県川崎市", "1102"),
        ("JA8COE", "50,150.0", "SSB", "0109", "北海道北見市", "1150", "Es 59", "JA7XYZ", "宮城県仙台市", "0601"),
        ("JA2VOP", "28,074.0", "FT8", "1801", "静岡県静岡市", "150", "-08dB", "JA3YBK", "京都府京都市", "2201"),
        ("JS6RRR", "7,074.0", "FT8", "47004", "沖縄県宮古島市", "1850", "-15dB", "JA1ABC", "東京都練馬区", "100120"),
    ],
}

SPOT_NUMBER = re.compile(r"<LineStart><!--(\d+)--></LineStart>")


def render_spot(number, when, spot):
    call, freq, mode, code, qth, distance, comments, spotter, spotter_qth, spotter_code = spot
    return SPOT_ROW.format(
        number=number,
        date=when.strftime("%Y/%m/%d"),
        time=when.strftime("%H:%M"),
        call=call,
        call_link=html.escape(call.split("/")[0]),
        freq=freq,
        mode=mode,
        code=code,
        qth=qth,
        distance=distance,
        comments=comments,
        spotter=spotter,
        spotter_link=html.escape(spotter.split("/")[0]),
        spotter_qth=spotter_qth,
        spotter_code=spotter_code,
    )


class SpotSite:
    """The pages and their fresh spots; shared by the request threads."""

    def __init__(self, rotate):
        self.rotate = rotate
        self.lock = threading.Lock()
        self.pages = {path.name: path.read_text(encoding="utf-8") for path in sorted(PAGES_DIR.glob("*.html"))}
        numbers = [int(n) for text in self.pages.values() for n in SPOT_NUMBER.findall(text)]
        self.next_number = max(numbers, default=0) + 1
        self.fresh = {name: [] for name in self.pages}
        self.turn = {name: 0 for name in self.pages}

    def page(self, name):
        """The page text, with a new fresh spot when rotating; None for an unknown page."""
        if name not in self.pages:
            return None
        text = self.pages[name]
        pool = POOLS.get(name)
        if not self.rotate or not pool:
            return text
        with self.lock:
            spot = pool[self.turn[name] % len(pool)]
            self.turn[name] += 1
            row = render_spot(self.next_number, datetime.datetime.now(JST), spot)
            self.next_number += 1
            self.fresh[name] = ([row] + self.fresh[name])[:FRESH_SPOTS_KEPT]
            rows = "".join(self.fresh[name])
        # The newest spots stand first, right where the table body opens.
        return text.replace("<tbody>\n", "<tbody>\n" + rows, 1)

    def index(self):
        links = "".join(f'<li><a href="/{name}">{name}</a></li>\n' for name in self.pages)
        return f'<!DOCTYPE html>\n<html lang="ja">\n<head><meta charset="utf-8"><title>Tarnwick デモ</title></head>\n<body>\n<ul>\n{links}</ul>\n</body>\n</html>\n'


class Handler(http.server.BaseHTTPRequestHandler):
    site = None
    quiet = False

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        if path == "/":
            self.send_text(200, self.site.index())
            return
        text = self.site.page(path.lstrip("/"))
        if text is None:
            self.send_text(404, "<!DOCTYPE html>\n<html><body><h1>404 ページが見つかりません</h1></body></html>\n")
        else:
            self.send_text(200, text)

    def send_text(self, status, text):
        body = text.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


def stop(signum, frame):
    raise KeyboardInterrupt


def main():
    parser = argparse.ArgumentParser(description="Serve the Tarnwick demo spot pages on 127.0.0.1.")
    parser.add_argument("--port", type=int, default=18080, help="port to listen on (0: any free port)")
    parser.add_argument("--static", action="store_true", help="serve the pages unchanged, without fresh spots")
    parser.add_argument("--quiet", action="store_true", help="do not log requests")
    options = parser.parse_args()

    Handler.site = SpotSite(rotate=not options.static)
    Handler.quiet = options.quiet
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), Handler)
    server.daemon_threads = True
    # SIGTERM ends the server like Ctrl+C, closing its socket on the way out.
    signal.signal(signal.SIGTERM, stop)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
