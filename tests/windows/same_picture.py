#!/usr/bin/env python3
"""Whether an X window dump (xwd, 24 or 32 bits a pixel, TrueColor) shows a screenshot of the
game (an 8-bit palette PNG as the headless display writes it) as the window lays it out: each
screen pixel a square of the largest whole zoom that fits, the picture centred, black around it.
Prints how many of the window's pixels differ; exits 1 when any does.
    same_picture.py WINDOW.xwd SCREEN.png"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    at, palette, packed = 8, b'', b''
    width = height = 0
    while at < len(data):
        size, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if kind == b'IHDR':
            width, height = struct.unpack('>II', body[:8])
        elif kind == b'PLTE':
            palette = body
        elif kind == b'IDAT':
            packed += body
        at += 12 + size
    rows = zlib.decompress(packed)
    colours = [tuple(palette[3 * i:3 * i + 3]) for i in range(len(palette) // 3)]
    pixels = []
    for y in range(height):
        row = rows[y * (width + 1):(y + 1) * (width + 1)]
        assert row[0] == 0, 'a filtered row'
        pixels.append([colours[i] for i in row[1:]])
    return width, height, pixels


def read_xwd(path):
    data = open(path, 'rb').read()
    fields = struct.unpack('>25I', data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    bits_per_pixel, line_bytes, colours = fields[11], fields[12], fields[19]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    byte_order = fields[7]  # 0 LSBFirst
    start = header_size + colours * 12
    step = bits_per_pixel // 8

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return (value & mask) >> shift

    pixels = []
    for y in range(height):
        line = data[start + y * line_bytes:start + (y + 1) * line_bytes]
        row = []
        for x in range(width):
            value = int.from_bytes(line[x * step:(x + 1) * step], 'little' if byte_order == 0 else 'big')
            row.append((channel(value, red_mask), channel(value, green_mask), channel(value, blue_mask)))
        pixels.append(row)
    return width, height, pixels


def main():
    window_width, window_height, window = read_xwd(sys.argv[1])
    width, height, screen = read_png(sys.argv[2])
    zoom = max(1, min(window_width // width, window_height // height))
    left = max(0, (window_width - width * zoom) // 2)
    top = max(0, (window_height - height * zoom) // 2)
    black = (0, 0, 0)
    differing = 0
    for y in range(window_height):
        row, screen_y = window[y], (y - top) // zoom
        for x in range(window_width):
            screen_x = (x - left) // zoom
            inside = top <= y and left <= x and screen_x < width and screen_y < height
            differing += row[x] != (screen[screen_y][screen_x] if inside else black)
    print(f'{differing} of {window_width * window_height} pixels differ '
          f'({window_width} x {window_height}, zoom {zoom})')
    return 1 if differing else 0


sys.exit(main())
