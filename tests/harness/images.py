"""Pixels of screenshots and headless renders, compared as rows of B, G, R, 0 bytes."""
import struct
import zlib


class Image:
    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data  # bytes: B, G, R, 0 per pixel, rows without padding

    def pixel(self, x, y):
        """(r, g, b) of one pixel."""
        i = (y * self.width + x) * 4
        b, g, r = self.data[i], self.data[i + 1], self.data[i + 2]
        return (r, g, b)

    def crop(self, left, top, width, height):
        rows = [self.data[((top + y) * self.width + left) * 4:
                          ((top + y) * self.width + left + width) * 4] for y in range(height)]
        return Image(width, height, b"".join(rows))

    def enlarged(self, scale):
        """Every pixel as a scale x scale block."""
        rows = []
        for y in range(self.height):
            row = self.data[y * self.width * 4:(y + 1) * self.width * 4]
            wide = b"".join(row[i:i + 4] * scale for i in range(0, len(row), 4))
            rows += [wide] * scale
        return Image(self.width * scale, self.height * scale, b"".join(rows))

    def write_png(self, path):
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)
            row = self.data[y * self.width * 4:(y + 1) * self.width * 4]
            rgb = bytearray(self.width * 3)
            rgb[0::3] = row[2::4]
            rgb[1::3] = row[1::4]
            rgb[2::3] = row[0::4]
            rows += rgb

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 6)))
            f.write(chunk(b"IEND", b""))


def _clear_pad(data):
    data = bytearray(data)
    data[3::4] = bytes(len(data) // 4)
    return bytes(data)


def read_raw(path, width, height):
    """What the render tool writes: B, G, R, X bytes per pixel."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) != width * height * 4:
        raise ValueError(f"{path}: {len(data)} bytes for {width} x {height}")
    return Image(width, height, _clear_pad(data))


def _unfilter(kind, line, prior, bpp):
    """One scanline back from its PNG filter (0 None, 1 Sub, 2 Up, 3 Average, 4 Paeth)."""
    if kind == 0:
        return line
    out = bytearray(line)
    n = len(out)
    if kind == 2:
        return bytearray((a + b) & 0xFF for a, b in zip(line, prior))
    for i in range(n):
        left = out[i - bpp] if i >= bpp else 0
        if kind == 1:
            out[i] = (out[i] + left) & 0xFF
        elif kind == 3:
            out[i] = (out[i] + ((left + prior[i]) >> 1)) & 0xFF
        elif kind == 4:
            up, corner = prior[i], prior[i - bpp] if i >= bpp else 0
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
            out[i] = (out[i] + pred) & 0xFF
        else:
            raise ValueError(f"unknown PNG filter {kind}")
    return out


def read_png(path):
    """What the snapshot tool writes: 8-bit RGB or RGBA, not interlaced (alpha dropped)."""
    with open(path, "rb") as f:
        blob = f.read()
    if blob[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, header, idat = 8, None, bytearray()
    while pos < len(blob):
        length, kind = struct.unpack(">I4s", blob[pos:pos + 8])
        body = blob[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        pos += 12 + length
    width, height, depth, color, _compression, _filter, interlace = header
    if depth != 8 or color not in (2, 6) or interlace:
        raise ValueError(f"{path}: PNG depth {depth}, colour type {color}, interlace {interlace}")
    bpp = 3 if color == 2 else 4
    raw = zlib.decompress(bytes(idat))
    stride = width * bpp
    out = bytearray(width * height * 4)
    prior = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        line = _unfilter(raw[start], raw[start + 1:start + 1 + stride], prior, bpp)
        o = y * width * 4
        out[o + 2:o + width * 4:4] = line[0::bpp]
        out[o + 1:o + width * 4:4] = line[1::bpp]
        out[o:o + width * 4:4] = line[2::bpp]
        prior = line
    return Image(width, height, bytes(out))


def read_xwd(blob):
    """A window dump as xwd writes it (ZPixmap, 24 or 32 bits per pixel)."""
    fields = struct.unpack(">25I", blob[:100])
    (header_size, _version, pixmap_format, _depth, width, height, _xoffset, byte_order,
     _bitmap_unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual_class,
     red_mask, green_mask, blue_mask, _bits_per_rgb, _cmap_entries, ncolors) = fields[:20]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise ValueError(f"unexpected xwd format {pixmap_format}/{bits_per_pixel} bpp")
    offset = header_size + ncolors * 12
    bpp = bits_per_pixel // 8
    out = bytearray(width * height * 4)
    fast = (bpp == 4 and byte_order == 0 and
            (red_mask, green_mask, blue_mask) == (0xFF0000, 0xFF00, 0xFF))
    for y in range(height):
        row = blob[offset + y * bytes_per_line: offset + y * bytes_per_line + width * bpp]
        if fast:
            out[y * width * 4:(y + 1) * width * 4] = row
            continue
        for x in range(width):
            px = row[x * bpp:(x + 1) * bpp]
            v = int.from_bytes(px, "little" if byte_order == 0 else "big")

            def channel(mask):
                shift = (mask & -mask).bit_length() - 1
                return (v & mask) >> shift

            i = (y * width + x) * 4
            out[i], out[i + 1], out[i + 2] = channel(blue_mask), channel(green_mask), channel(red_mask)
    return Image(width, height, _clear_pad(out))


def difference(a, b):
    """(count of differing pixels, bounding box or None); sizes must match."""
    if (a.width, a.height) != (b.width, b.height):
        return (max(a.width * a.height, b.width * b.height), None)
    count = 0
    box = None
    stride = a.width * 4
    for y in range(a.height):
        ra = a.data[y * stride:(y + 1) * stride]
        rb = b.data[y * stride:(y + 1) * stride]
        if ra == rb:
            continue
        for x in range(a.width):
            if ra[x * 4:x * 4 + 3] != rb[x * 4:x * 4 + 3]:
                count += 1
                if box is None:
                    box = [x, y, x, y]
                else:
                    box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
    return (count, box)


def diff_image(a, b):
    """Red where the images differ, a dimmed copy of a elsewhere."""
    w, h = min(a.width, b.width), min(a.height, b.height)
    out = bytearray(w * h * 4)
    for y in range(h):
        for x in range(w):
            ia, ib, io = (y * a.width + x) * 4, (y * b.width + x) * 4, (y * w + x) * 4
            if a.data[ia:ia + 3] != b.data[ib:ib + 3]:
                out[io:io + 3] = b"\x00\x00\xff"
            else:
                out[io:io + 3] = bytes(v // 3 + 170 for v in a.data[ia:ia + 3])
    return Image(w, h, bytes(out))
