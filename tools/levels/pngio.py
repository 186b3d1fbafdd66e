"""Minimal PNG writer and reader for 8-bit RGBA images (standard library only).

Rows are handled top to bottom, as stored in the file. Map code flips them, because a
level map counts y from the bottom.
"""
import struct
import zlib

_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Decoding is bounded so a hostile file cannot make us allocate without limit.
MAX_SIDE = 4096


class PngError(Exception):
    pass


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode_rgba(width, height, rows):
    """rows: `height` byte strings of width*4 bytes each, top row first."""
    if len(rows) != height or any(len(r) != width * 4 for r in rows):
        raise ValueError("row data does not match the image size")
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (_SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(raw, 9))
            + _chunk(b"IEND", b""))


def write_rgba(path, width, height, rows):
    with open(path, "wb") as f:
        f.write(encode_rgba(width, height, rows))


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(kind, line, prev, bpp):
    out = bytearray(line)
    n = len(out)
    if kind == 0:
        return out
    if kind == 1:
        for i in range(bpp, n):
            out[i] = (out[i] + out[i - bpp]) & 0xFF
    elif kind == 2:
        for i in range(n):
            out[i] = (out[i] + prev[i]) & 0xFF
    elif kind == 3:
        for i in range(n):
            left = out[i - bpp] if i >= bpp else 0
            out[i] = (out[i] + ((left + prev[i]) >> 1)) & 0xFF
    elif kind == 4:
        for i in range(n):
            left = out[i - bpp] if i >= bpp else 0
            up_left = prev[i - bpp] if i >= bpp else 0
            out[i] = (out[i] + _paeth(left, prev[i], up_left)) & 0xFF
    else:
        raise PngError("unknown row filter %d" % kind)
    return out


def decode_rgba(data):
    """Returns (width, height, rows) with rows as RGBA bytearrays, top row first.

    Accepts 8-bit RGBA and RGB (the latter read as opaque), non-interlaced; anything
    else is rejected, since level maps are written in those forms only.
    """
    if not data.startswith(_SIGNATURE):
        raise PngError("not a PNG file")
    pos, header, idat = len(_SIGNATURE), None, []
    while True:
        if pos + 8 > len(data):
            raise PngError("truncated chunk header")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = data[pos + 8 + length:pos + 12 + length]
        if len(body) != length or len(crc) != 4:
            raise PngError("truncated %r chunk" % kind)
        if struct.unpack(">I", crc)[0] != zlib.crc32(kind + body) & 0xFFFFFFFF:
            raise PngError("bad checksum in %r chunk" % kind)
        pos += 12 + length
        if kind == b"IHDR":
            if length != 13:
                raise PngError("bad IHDR length")
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise PngError("missing IHDR")
    width, height, depth, colour, _, _, interlace = header
    if not (0 < width <= MAX_SIDE and 0 < height <= MAX_SIDE):
        raise PngError("image size %dx%d outside 1..%d" % (width, height, MAX_SIDE))
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise PngError("unsupported PNG form (need 8-bit RGB or RGBA, not interlaced)")
    bpp = 4 if colour == 6 else 3
    stride = width * bpp
    expected = (stride + 1) * height
    inflater = zlib.decompressobj()
    try:
        raw = inflater.decompress(b"".join(idat), expected + 1)
    except zlib.error as e:
        raise PngError("corrupt image data: %s" % e)
    if len(raw) != expected:
        raise PngError("image data has %d bytes, expected %d" % (len(raw), expected))
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        line = _unfilter(raw[start], raw[start + 1:start + 1 + stride], prev, bpp)
        prev = line
        if bpp == 3:
            rgba = bytearray()
            for i in range(0, stride, 3):
                rgba += line[i:i + 3] + b"\xff"
            line = rgba
        rows.append(line)
    return width, height, rows


def read_rgba(path):
    with open(path, "rb") as f:
        return decode_rgba(f.read())
