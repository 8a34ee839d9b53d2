#!/usr/bin/python3
"""Demo DX cluster for Tarnwick: a telnet spot feed on 127.0.0.1.

    /usr/bin/python3 demo/demo_feed.py [--port 17300] [--interval 4] [--quiet]

It asks "login: ", takes the call sign, greets, and then sends a spot line every INTERVAL seconds,
in the two formats clusters use: a cluster spot ("DX de W3LPL: 14025.0 JA1ABC ... 1234Z") or a
skimmer spot ("DX de JA1XYZ-#: 7025.0 JA6ABC CW 18 dB 24 WPM CQ 1234Z"), now and then an
announcement that is no spot. Call signs are made up afresh, so some spots are always new; about
every third one is wanted by the demo settings' lists ("JA6 CW", "8J", "JD1"). The first line
written to standard output is the address served. Stop it with Ctrl+C or SIGTERM.
"""

import argparse
import asyncio
import datetime
import random
import signal
import string
import sys

WANTED = [
    ("JA6", [7012.0, 7025.5, 3525.0, 14021.0], "CW", ["599 TU", "CQ", "QRP 5W", "up 1"]),
    ("8J", [7030.0, 14030.0, 21025.0], "CW", ["special event", "CQ 8J"]),
    ("JD1", [14010.0, 21074.0, 18100.0], "", ["Ogasawara", "FT8 -10dB"]),
]
OTHERS = [
    ("W", [14250.0, 21300.0, 7185.0], "", ["59 QSL LOTW", "CQ DX"]),
    ("DL", [14074.0, 7074.0], "", ["FT8", "tnx QSO"]),
    ("VK", [14015.0, 10115.0], "CW", ["long path", "599"]),
    ("JA1", [7100.0, 50313.0], "", ["FT8", "Es open"]),
]
SPOTTERS = ["W3LPL", "JA1NLX", "K1TTT", "DL8AAM", "JH1XYZ"]
SKIMMERS = ["JA1XYZ-#", "EA5WU-#", "KM3T-2-#"]


def made_up_call(prefix):
    digits = "" if prefix[-1].isdigit() else str(random.randint(1, 9))
    return prefix + digits + "".join(random.choice(string.ascii_uppercase) for _ in range(random.randint(2, 3)))


def spot_line(count):
    now = datetime.datetime.now(datetime.timezone.utc).strftime("%H%MZ")
    if count % 7 == 6:
        return "WWV de W0MU <18>:   SFI=142, A=6, K=2, No Storms -> No Storms"
    prefix, freqs, mode, comments = random.choice(WANTED if count % 3 == 0 else OTHERS)
    call = made_up_call(prefix)
    freq = random.choice(freqs)
    if mode == "CW" and count % 2 == 1:
        skimmer = random.choice(SKIMMERS)
        snr = random.randint(3, 30)
        wpm = random.randint(18, 32)
        return f"DX de {skimmer + ':':<10}{freq:>8.1f}  {call:<12} CW {snr:3d} dB {wpm:2d} WPM CQ          {now}"
    spotter = random.choice(SPOTTERS)
    comment = random.choice(comments)
    return f"DX de {spotter + ':':<10}{freq:>8.1f}  {call:<12} {comment:<30} {now}"


async def serve(reader, writer, interval, quiet):
    peer = writer.get_extra_info("peername")
    try:
        writer.write(b"login: ")
        await writer.drain()
        call = (await asyncio.wait_for(reader.readline(), 120)).decode("ascii", "replace").strip() or "NOCALL"
        writer.write(f"Hello {call}, this is the Tarnwick demo cluster on 127.0.0.1\r\n".encode())
        writer.write(f"{call} de DEMO-1 >\r\n".encode())
        await writer.drain()
        if not quiet:
            print(f"demo feed: {call} logged in from {peer}", flush=True)
        count = 0
        while True:
            await asyncio.sleep(interval)
            writer.write((spot_line(count) + "\r\n").encode())
            await writer.drain()
            count += 1
    except (asyncio.TimeoutError, ConnectionError, asyncio.IncompleteReadError):
        pass
    finally:
        writer.close()


async def main():
    parser = argparse.ArgumentParser(description="Serve a demo DX cluster spot feed on 127.0.0.1.")
    parser.add_argument("--port", type=int, default=17300, help="port to listen on (0: any free port)")
    parser.add_argument("--interval", type=float, default=4.0, help="seconds between spot lines")
    parser.add_argument("--quiet", action="store_true", help="do not log logins")
    args = parser.parse_args()
    server = await asyncio.start_server(lambda r, w: serve(r, w, args.interval, args.quiet), "127.0.0.1", args.port)
    port = server.sockets[0].getsockname()[1]
    print(f"telnet://127.0.0.1:{port}", flush=True)
    stop = asyncio.Event()
    loop = asyncio.get_running_loop()
    for signum in (signal.SIGINT, signal.SIGTERM):
        loop.add_signal_handler(signum, stop.set)
    async with server:
        await stop.wait()


if __name__ == "__main__":
    asyncio.run(main())
    sys.exit(0)
