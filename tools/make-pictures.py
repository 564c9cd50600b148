#!/usr/bin/env python3
"""Draws the logo and title pictures of the main window and writes them as palette bitmaps.

Each picture is drawn once in full colour (the sky and the spectrum here, the lettering by
ImageMagick's `convert`), then written twice: with a 256-colour table for ordinary screens and
with the 16 standard VGA colours for 16-colour displays. The bitmaps keep the Windows 3 layout
the program reads: a 40-byte header, a full colour table of 2^bits entries, then the pixel rows
bottom-up. Usage: make-pictures.py OUTPUT_DIRECTORY
"""
import os
import random
import struct
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 633, 436

VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
         (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
         (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def wavelength_colour(nm):
    """Approximate colour of light of a wavelength in nanometres (380-700)."""
    if nm < 440:
        r, g, b = (440 - nm) / 60, 0.0, 1.0
    elif nm < 490:
        r, g, b = 0.0, (nm - 440) / 50, 1.0
    elif nm < 510:
        r, g, b = 0.0, 1.0, (510 - nm) / 20
    elif nm < 580:
        r, g, b = (nm - 510) / 70, 1.0, 0.0
    elif nm < 645:
        r, g, b = 1.0, (645 - nm) / 65, 0.0
    else:
        r, g, b = 1.0, 0.0, 0.0
    fade = 0.3 + 0.7 * (nm - 380) / 40 if nm < 420 else (0.3 + 0.7 * (700 - nm) / 40 if nm > 660 else 1.0)
    return tuple(int(255 * max(0.0, min(1.0, c * fade))) for c in (r, g, b))


def sky(seed):
    rng = random.Random(seed)
    pixels = []
    for y in range(HEIGHT):
        shade = y / HEIGHT
        pixels.append([(int(8 + 16 * shade), int(12 + 24 * shade), int(40 + 60 * shade))] * WIDTH)
    for _ in range(900):
        x, y = rng.randrange(WIDTH), rng.randrange(HEIGHT)
        level = rng.choice([90, 130, 180, 230, 255])
        pixels[y][x] = (level, level, min(255, level + 20))
    for _ in range(25):  # a few brighter stars with a small cross
        x, y = rng.randrange(2, WIDTH - 2), rng.randrange(2, HEIGHT - 2)
        for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
            pixels[y + dy][x + dx] = (255, 255, 230)
    return pixels


def spectrum_strip(pixels, top, bottom, left, right):
    """A stellar spectrum from 390 to 680 nm with the strong solar absorption lines."""
    lines = {393.4: 3, 396.8: 3, 410.2: 1, 430.8: 2, 434.0: 1, 486.1: 2, 517.0: 1, 527.0: 1, 589.3: 2, 656.3: 2}
    for x in range(left, right):
        nm = 390 + 290 * (x - left) / (right - left - 1)
        colour = wavelength_colour(nm)
        for centre, width in lines.items():
            if abs(nm - centre) < 0.35 * width:
                colour = tuple(c // 6 for c in colour)
        for y in range(top, bottom):
            pixels[y][x] = colour


def write_ppm(path, pixels):
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT))
        f.write(bytes(c for row in pixels for p in row for c in p))


def read_ppm(path):
    data = open(path, "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:  # magic, width, height, maximum
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    width, height = int(fields[1]), int(fields[2])
    raw = data[pos:pos + width * height * 3]
    return [[tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)] for y in range(height)]


def write_bmp(path, pixels, palette, bits):
    index = {c: i for i, c in enumerate(palette)}
    entries = 1 << bits
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette + [(0, 0, 0)] * (entries - len(palette)))
    row_size = ((WIDTH * bits + 31) // 32) * 4
    rows = []
    for row in reversed(pixels):  # bottom-up
        values = [index[p] for p in row]
        if bits == 8:
            packed = bytes(values)
        else:
            packed = bytes((values[i] << 4) | (values[i + 1] if i + 1 < len(values) else 0)
                           for i in range(0, len(values), 2))
        rows.append(packed + b"\0" * (row_size - len(packed)))
    bits_data = b"".join(rows)
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits_data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, bits, 0, len(bits_data), 2835, 2835, len(palette), 0)
    with open(path, "wb") as f:
        f.write(header + info + table + bits_data)


def letter(work, base, out, texts):
    """Letters each (font, size, colour, x, y, text); x None centres the line, y is its top."""
    args = ["convert", base]
    for font, size, colour, x, y, text in texts:
        gravity = "North" if x is None else "NorthWest"
        args += ["-gravity", gravity, "-font", font, "-pointsize", str(size), "-fill", colour,
                 "-annotate", "+%d+%d" % (x or 0, y), text]
    subprocess.run(args + [out], check=True)


def quantise(work, full, palette_file, colours):
    out = os.path.join(work, "q.ppm")
    if palette_file:
        subprocess.run(["convert", full, "-dither", "FloydSteinberg", "-remap", palette_file, out], check=True)
    else:
        subprocess.run(["convert", full, "-dither", "None", "-colors", str(colours), out], check=True)
    pixels = read_ppm(out)
    palette = sorted({p for row in pixels for p in row})
    return pixels, palette


def make(work, name256, name16, pixels, texts, outdir):
    base = os.path.join(work, "base.ppm")
    full = os.path.join(work, "full.ppm")
    write_ppm(base, pixels)
    letter(work, base, full, texts)
    pixels256, palette256 = quantise(work, full, None, 256)
    write_bmp(os.path.join(outdir, name256), pixels256, palette256, 8)
    vga = os.path.join(work, "vga.ppm")
    with open(vga, "wb") as f:
        f.write(b"P6\n16 1\n255\n" + bytes(c for p in VGA16 for c in p))
    pixels16, _ = quantise(work, full, vga, 16)
    write_bmp(os.path.join(outdir, name16), pixels16, VGA16, 4)


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else "data"
    with tempfile.TemporaryDirectory() as work:
        logo = sky(1)
        make(work, "ORVELogo.bmp", "ORVELg16.bmp", logo, [
            ("DejaVu-Serif-Bold", 96, "#ffe070", None, 95, "ORVE"),
            ("DejaVu-Sans", 26, "#d0d8ff", None, 230, "Observatory Exercises"),
            ("DejaVu-Sans", 18, "#a0b0e0", None, 375, "Log In to begin the exercise"),
        ], outdir)
        title = sky(2)
        spectrum_strip(title, 230, 290, 40, 593)
        make(work, "SpecLab.bmp", "SpecL16.bmp", title, [
            ("DejaVu-Serif-Bold", 44, "#ffffff", None, 60, "Stellar Spectra"),
            ("DejaVu-Sans", 22, "#d0d8ff", None, 135, "Spectral Classification of Stars"),
            ("DejaVu-Sans", 15, "#c0c8f0", 40, 300, "390 nm"),
            ("DejaVu-Sans", 15, "#c0c8f0", 540, 300, "680 nm"),
            ("DejaVu-Sans", 18, "#a0b0e0", None, 370, "Take Spectra  \u2022  Classify Spectra  (Run menu)"),
        ], outdir)


if __name__ == "__main__":
    main()
