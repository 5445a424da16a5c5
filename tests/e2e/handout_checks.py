#!/usr/bin/env python3
"""Checks of what a browser made of a handout page, for the handout tests.

  handout_checks.py page-requests NETLOG   every URL the page asked for, one a line
  handout_checks.py ink PNG                'WIDTHxHEIGHT inked=PERCENT' and then
                                           'COLOUR=PERCENT' for the colours asked
                                           with --colour RRGGBB (any number)

A request on the page's behalf is one whose network isolation key is the
page's own file:// site; the browser's own background requests have none.
"""
import json
import struct
import sys
import zlib


def page_requests(path):
    with open(path, encoding="utf-8") as log:
        text = log.read()
    # A browser killed at its deadline leaves the log unclosed.
    try:
        data = json.loads(text)
    except json.JSONDecodeError:
        data = json.loads(text.rstrip().rstrip(",") + "]}")
    types = {number: name for name, number in data["constants"]["logEventTypes"].items()}
    for event in data["events"]:
        params = event.get("params") or {}
        if types.get(event["type"]) != "URL_REQUEST_START_JOB" or "url" not in params:
            continue
        if "file://" in params.get("network_isolation_key", ""):
            print(params["url"])


def pixels(path):
    """Rows of (r, g, b) from an 8-bit, non-interlaced RGB or RGBA PNG."""
    with open(path, "rb") as image:
        data = image.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path}: depth {depth}, colour type {colour}, interlace {interlace}: not read here")
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(stride):
            left = row[x - step] if x >= step else 0
            up = previous[x]
            corner = previous[x - step] if x >= step else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                           (abs(guess - corner), 2, corner))
                row[x] = (row[x] + near[2]) & 255
        rows.append([tuple(row[x:x + 3]) for x in range(0, stride, step)])
        previous = row
    return width, height, rows


def ink(path, colours):
    width, height, rows = pixels(path)
    total = width * height
    inked = sum(1 for row in rows for pixel in row if pixel != (255, 255, 255))
    print(f"{width}x{height} inked={100 * inked / total:.2f}")
    for colour in colours:
        wanted = tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))
        near = sum(1 for row in rows for pixel in row
                   if all(abs(a - b) <= 8 for a, b in zip(pixel, wanted)))
        print(f"{colour}={100 * near / total:.2f}")


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "page-requests":
        page_requests(sys.argv[2])
    elif len(sys.argv) >= 3 and sys.argv[1] == "ink":
        colours = [sys.argv[i + 1] for i in range(3, len(sys.argv) - 1) if sys.argv[i] == "--colour"]
        ink(sys.argv[2], colours)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
