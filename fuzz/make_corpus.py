#!/usr/bin/env python3
"""Writes the fuzzers' seed inputs into fuzz/corpus/<name>/.

Every seed is made here from scratch, so the corpus can be made again."""
import os
import random
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, file, data):
    folder = os.path.join(HERE, 'corpus', name)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, file), 'wb') as f:
        f.write(data)


def mask_seed(mask, ops):
    """Separators ':' '/', the mask, then edits in the fuzzer's encoding."""
    data = b':/' + bytes([len(mask)]) + mask.encode('latin-1')
    for op in ops:
        data += bytes(op)
    return data


def type_text(cursor, text):
    return [1, cursor & 0xff, len(text)] + list(text.encode('latin-1'))


def maskengine_corpus():
    write('maskengine', 'time', mask_seed('!90:00:00>LL;1;_', [type_text(0, '1234 5pm'), [2, 5], [5]]))
    write('maskengine', 'date', mask_seed('!99/99/00;1;_', [type_text(0, '1/2/03'), [7, 3, 0x41]]))
    write('maskengine', 'code', mask_seed('00000\\-9999;0;*', [type_text(0, '12345-678'), [3, 2, 8], [5]]))
    write('maskengine', 'letters', mask_seed('<LLll>AAaa<>Cc#', [type_text(0, 'abCDe1f2G+'), [4, 6] + list(b'XyZ12!'), [6]]))


def ppm(width, height, grey=False):
    """A small picture with a colour ramp, as PPM (or PGM) for cjpeg."""
    pixels = bytearray()
    for y in range(height):
        for x in range(width):
            if grey:
                pixels.append((x * 255 // max(width - 1, 1)) & 0xff)
            else:
                pixels += bytes([x * 255 // max(width - 1, 1), y * 255 // max(height - 1, 1), (x + y) * 8 & 0xff])
    return (b'P5' if grey else b'P6') + b' %d %d 255\n' % (width, height) + bytes(pixels)


def cjpeg(picture, *options):
    return subprocess.run(['cjpeg', *options], input=picture, stdout=subprocess.PIPE, check=True).stdout


def jpeg_corpus():
    write('jpeg', 'baseline', cjpeg(ppm(16, 8), '-quality', '50'))
    write('jpeg', 'odd-size', cjpeg(ppm(13, 7), '-sample', '1x1'))
    write('jpeg', 'progressive', cjpeg(ppm(16, 16), '-progressive'))
    write('jpeg', 'grey', cjpeg(ppm(8, 8, grey=True), '-grayscale'))
    write('jpeg', 'restarts', cjpeg(ppm(32, 16), '-restart', '1', '-optimize'))
    write('jpeg', 'arithmetic', cjpeg(ppm(8, 8), '-arithmetic'))
    # Big pictures in few bytes: every block flat, a progressive one in 100 scans.
    write('jpeg', 'big-flat-baseline', flat_jpeg(2048, 2048, progressive=False))
    write('jpeg', 'big-flat-100-scans', flat_jpeg(4096, 4096, progressive=True))


class Bits:
    """JPEG entropy-coded bits, most significant first, 0xFF followed by a stuffed 0."""
    def __init__(self):
        self.out, self.acc, self.count = bytearray(), 0, 0

    def put(self, value, bits):
        for i in range(bits - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.acc)
                if self.acc == 0xff:
                    self.out.append(0)
                self.acc, self.count = 0, 0

    def finish(self):
        while self.count:
            self.put(1, 1)
        return bytes(self.out)


def flat_jpeg(width, height, progressive):
    """A grey JPEG whose every block is flat black, written by hand: a DC code of
    one bit for a difference of 0, AC codes of four bits for the end-of-band runs
    EOB0 ... EOB14. Progressive: DC first and refined, then for each of seven AC
    bands a first scan and 13 refining ones."""
    def marker(code, body):
        return bytes([0xff, code]) + struct.pack('>H', len(body) + 2) + body
    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    out = b'\xff\xd8' + marker(0xdb, b'\0' + b'\1' * 64)
    out += marker(0xc2 if progressive else 0xc0, struct.pack('>BHHB', 8, height, width, 1) + b'\x01\x11\x00')
    out += marker(0xc4, b'\x00' + b'\x01' + b'\0' * 15 + b'\x00')
    out += marker(0xc4, b'\x10' + b'\0' * 3 + b'\x0f' + b'\0' * 12 + bytes(n << 4 for n in range(15)))

    def scan(ss, se, ah, al, data):
        return marker(0xda, bytes([1, 1, 0, ss, se, (ah << 4) | al])) + data
    if not progressive:
        bits = Bits()
        for _ in range(blocks):
            bits.put(0, 1)
            bits.put(0, 4)
        return out + scan(0, 63, 0, 0, bits.finish()) + b'\xff\xd9'
    dc = Bits()
    for _ in range(blocks):
        dc.put(0, 1)
    dc = dc.finish()
    runs, left = Bits(), blocks
    while left:
        run = min(left, 32767)
        n = run.bit_length() - 1
        runs.put(n, 4)
        runs.put(run - (1 << n), n)
        left -= run
    runs = runs.finish()
    out += scan(0, 0, 0, 1, dc) + scan(0, 0, 1, 0, dc)
    for band in range(7):
        ss, se = 1 + band * 9, 63 if band == 6 else 9 + band * 9
        out += scan(ss, se, 0, 13, runs)
        for a in range(13, 0, -1):
            out += scan(ss, se, a, a - 1, runs)
    return out + b'\xff\xd9'


def dosattrib_corpus():
    """user.DOSATTRIB values as Samba writes them: hex text, zero, then the blob."""
    def blob(hex_text, version, *words):
        data = hex_text + b'\0'
        data += b'\0' * (-len(data) % 2) + struct.pack('<HH', version, version)
        for kind, v in words:
            data += b'\0' * (-len(data) % 4) + struct.pack('<I' if kind == 32 else '<Q', v)
        return data
    write('dosattrib', 'hex-only', b'0x22\0')
    write('dosattrib', 'v1', blob(b'0x20', 1, (32, 0x20), (32, 0), (32, 5), (32, 4096), (32, 0), (32, 0), (64, 0x1d8f0a0b0c0d0e0f)))
    write('dosattrib', 'v2', blob(b'0x2', 2, (32, 0), (32, 0x02), (32, 0), (32, 1), (32, 4096), (32, 0), (32, 0), (64, 7)))
    write('dosattrib', 'v3', blob(b'0x4', 3, (32, 0x11), (32, 0x04), (32, 0), (32, 1), (32, 4096), (32, 0), (32, 0), (64, 9), (64, 0)))
    write('dosattrib', 'v4', blob(b'', 4, (32, 0x01 | 0x10 | 0x40), (32, 0x26), (64, 123456789), (64, 0x1d8f0a0b0c0d0e0f)))


def textfile_corpus():
    write('textfile', 'mixed-breaks', b'one\r\ntwo\rthree\nfour\r\r\n\n')
    write('textfile', 'arabic', 'سطر أول\r\nسطر ثان\n'.encode('utf-8'))
    write('textfile', 'broken-utf8', b'ok \xd8 \xff\xfe\r\x00end\r')


def names_corpus():
    write('names', 'plain', 'notes.txt'.encode('utf-8'))
    write('names', 'arabic', 'ملف نصي.txt'.encode('utf-8'))
    write('names', 'latin1', b'caf\xe9 \xff.txt')
    write('names', 'look-alike', b'a\xef\xbf\xbd.txt')
    write('names', 'escapes', b'c:\\xFF \\\\x80 \\\xfe \\x41 \\')


def maskedit_corpus():
    """A mask, then keys: bytes below 128 type themselves, 128 and up are editing keys."""
    def seed(mask, keys):
        return bytes([len(mask)]) + mask.encode('latin-1') + bytes(keys)
    write('maskedit', 'time', seed('!90:00:00>LL;1;_', list(b'1234') + [128 + 4, 128 + 6, 128 + 10] + list(b'9pm') + [128 + 15]))
    write('maskedit', 'code', seed('00000\\-9999;0;*', list(b'12345') + [128 + 0, 128 + 1, 128 + 9, 128 + 11, 128 + 12] + list(b'678')))
    write('maskedit', 'paste', seed('>LLL<lll', [250] + list(b'abcdef') + [128 + 9, 128 + 12, 128 + 13, 128 + 2]))


def systemversion_corpus():
    """A kernel release on the first line, an os-release file after it."""
    write('systemversion', 'debian', b'6.1.0-18-amd64\nPRETTY_NAME="Debian GNU/Linux 12 (bookworm)"\nNAME="Debian GNU/Linux"\nID=debian\n')
    write('systemversion', 'quoted', b"5.15.0\nNAME=x\nPRETTY_NAME='It\\'s \\\"ours\\\"'\n# comment\n")
    write('systemversion', 'bare', b'4\nPRETTY_NAME=Plain\r\n')


def bmp(width, height, bits, compression=0, pixels=None, colours=None):
    """A bitmap file: file header, info header, palette, pixel rows."""
    if colours is None:
        colours = [(i * 255 // max((1 << bits) - 1, 1),) * 3 for i in range(1 << bits)] if bits <= 8 else []
    palette = b''.join(bytes([b, g, r, 0]) for (r, g, b) in colours)
    if pixels is None:
        stride = (width * bits + 31) // 32 * 4
        pixels = bytes((x * 37 + y * 11) & 0xff for y in range(height) for x in range(stride))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, compression, len(pixels), 2835, 2835,
                       len(colours), 0)
    offset = 14 + len(info) + len(palette)
    return b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset) + info + palette + pixels


def bitmap_corpus():
    write('bitmap', '1bit', bmp(9, 4, 1))
    write('bitmap', '4bit', bmp(5, 3, 4))
    write('bitmap', '8bit', bmp(6, 5, 8))
    write('bitmap', '24bit', bmp(4, 4, 24))
    write('bitmap', '32bit', bmp(3, 2, 32))
    # RLE8: a run, an absolute run, end of line, a delta, end of picture.
    rle = bytes([3, 1, 0, 3, 2, 3, 4, 0, 0, 0, 0, 2, 1, 0, 2, 5, 0, 1])
    write('bitmap', 'rle8', bmp(6, 3, 8, compression=1, pixels=rle))
    rle4 = bytes([4, 0x12, 0, 0, 0, 4, 0x34, 0x56, 0, 1])
    write('bitmap', 'rle4', bmp(4, 2, 4, compression=2, pixels=rle4))
    top_down = bmp(4, 2, 24)
    write('bitmap', 'top-down', top_down[:22] + struct.pack('<i', -2) + top_down[26:])
    # The largest picture the limits allow, in four bytes of runs that end it at once.
    write('bitmap', 'rle-largest', bmp(16383, 16383, 8, compression=1, pixels=bytes([0, 1, 0, 0]), colours=[(0, 0, 255), (255, 0, 0)]))
    write('bitmap', 'declares-2g-square', bmp(0x7fffffff, 0x7fffffff, 24, pixels=b''))


def png_chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))


def black_png(width, height):
    """A one-bit grey PNG of zeros: a few KB for millions of pixels."""
    rows = (b'\0' * (1 + (width + 7) // 8)) * height
    return (b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 1, 0, 0, 0, 0))
            + png_chunk(b'IDAT', zlib.compress(rows, 9)) + png_chunk(b'IEND', b''))


def icon_of(entries, picture):
    """An icon whose entries all point at one picture."""
    offset = 6 + 16 * entries
    return (struct.pack('<HHH', 0, 1, entries) + struct.pack('<BBBBHHII', 0, 0, 0, 0, 1, 32, len(picture), offset) * entries
            + picture)


def icon_corpus():
    """Icons of one and of two images, each a bitmap without its file header, plus its mask."""
    def image(size, bits):
        body = bmp(size, size, bits)[14:]
        info = struct.unpack('<IiiHHIIiiII', body[:40])
        doubled = struct.pack('<IiiHHIIiiII', info[0], info[1], info[2] * 2, *info[3:])
        mask = bytes(((size + 31) // 32 * 4) * size)
        return doubled + body[40:] + mask

    def ico(images):
        entries, data = b'', b''
        offset = 6 + 16 * len(images)
        for size, bits, blob in images:
            entries += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, bits, len(blob), offset + len(data))
            data += blob
        return struct.pack('<HHH', 0, 1, len(images)) + entries + data
    write('icon', 'one', ico([(16, 4, image(16, 4))]))
    write('icon', 'two', ico([(8, 8, image(8, 8)), (4, 32, image(4, 32))]))
    # Many entries pointing at one big picture, one big picture, a big bitmap without its pixels.
    write('icon', 'many-entries-one-big-png', icon_of(4096, black_png(5600, 5600)))
    write('icon', 'big-png', icon_of(1, black_png(8192, 8192)))
    write('icon', 'big-dib-without-pixels', icon_of(1, struct.pack('<IiiHHIIiiII', 40, 16384, 32768, 1, 32, 0, 0, 0, 0, 0, 0)))
    # Several pictures of one size in 4, 8 and 32 bits, and a PNG among them, as icotool writes them.
    for fixture in ('depths.ico', 'depths-48.ico'):
        with open(os.path.join(HERE, '..', 'tests', 'data', 'pictures', fixture), 'rb') as f:
            write('icon', fixture[:-len('.ico')], f.read())


def copy_fixtures(extension):
    """The test suite's metafiles (drawn by the project, converted once) as seeds too."""
    fixtures = os.path.join(HERE, '..', 'tests', 'data', 'metafiles')
    for name in sorted(os.listdir(fixtures)):
        if name.endswith('.' + extension):
            with open(os.path.join(fixtures, name), 'rb') as f:
                write(extension, 'fixture-' + name[:-len(extension) - 1], f.read())


def emr(kind, payload):
    return struct.pack('<II', kind, 8 + len(payload)) + payload


def emf_corpus():
    """Enhanced metafiles: a header, a few drawing records, the end record."""
    def emf(records):
        body = b''.join(records) + emr(14, struct.pack('<III', 0, 16, 20))
        header = struct.pack('<iiii', 0, 0, 99, 79) + struct.pack('<iiii', 0, 0, 2600, 2100)
        header += struct.pack('<IIIIHHIII', 0x464D4520, 0x10000, 88 + len(body), len(records) + 2, 4, 0, 0, 0, 0)
        header += struct.pack('<iiii', 1024, 768, 320, 240)
        return emr(1, header) + body
    pen = emr(38, struct.pack('<IIiiI', 1, 0, 2, 0, 0x0000ff))              # CREATEPEN
    brush = emr(39, struct.pack('<IIII', 2, 0, 0x00ff00, 0))                # CREATEBRUSHINDIRECT
    select = emr(37, struct.pack('<I', 1)) + emr(37, struct.pack('<I', 2))  # SELECTOBJECT
    rect = emr(43, struct.pack('<iiii', 10, 10, 60, 40))                    # RECTANGLE
    ellipse = emr(42, struct.pack('<iiii', 20, 20, 80, 70))                 # ELLIPSE
    line = emr(27, struct.pack('<ii', 0, 0)) + emr(54, struct.pack('<ii', 90, 70))  # MOVETOEX, LINETO
    poly = emr(86, struct.pack('<iiiiI', 0, 0, 50, 50, 3) + struct.pack('<hhhhhh', 5, 5, 45, 5, 25, 45))  # POLYGON16
    save = emr(33, b'') + emr(34, struct.pack('<i', -1))                    # SAVEDC, RESTOREDC
    text = 'سلام'.encode('utf-16-le')
    font = emr(82, struct.pack('<I', 3) + struct.pack('<iiiiiBBBBBBBB', -12, 0, 0, 0, 400, 0, 0, 0, 178, 0, 0, 0, 0)
               + 'Arial'.ljust(32, '\0').encode('utf-16-le'))               # EXTCREATEFONTINDIRECTW
    out = emr(84, struct.pack('<iiiiIff', 0, 0, 99, 79, 1, 1.0, 1.0)
              + struct.pack('<iiIIIiiii', 10, 50, len(text) // 2, 76, 0, 0, 0, 99, 79) + text)  # EXTTEXTOUTW
    write('emf', 'shapes', emf([pen, brush, select, rect, ellipse, line, poly]))
    copy_fixtures('emf')
    write('emf', 'text-and-state', emf([save, font, emr(37, struct.pack('<I', 3)), out]))

    # Records that ask for much: run-length bitmaps of the largest size, one drawn
    # mirrored; saved states never restored; regions of many rectangles as clip
    # and as paint; a polygon of random points; a path widened again and again;
    # full-picture rectangles on the largest picture.
    def rle_bitmap(width, height, dest_width, dest_height):
        info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 8, 1, 4, 0, 0, 2, 0) + struct.pack('<II', 0xff0000, 0xff)
        bits = bytes([0, 1, 0, 0])
        return emr(81, struct.pack('<iiiiiiiiii', 0, 0, abs(dest_width), abs(dest_height), 0, 0, 0, 0, width, height)
                   + struct.pack('<IIIIII', 80, len(info), 80 + len(info), len(bits), 0, 0x00CC0020)
                   + struct.pack('<ii', dest_width, dest_height) + info + bits)
    write('emf', 'rle-16384-square', emf([rle_bitmap(16384, 16384, 100, 80)]))
    write('emf', 'rle-8192-square-mirrored', emf([rle_bitmap(8192, 8192, -100, -80)] * 3))
    write('emf', 'saved-states', emf([emr(33, b'')] * 10000))

    def region(count):
        rects = b''.join(struct.pack('<iiii', (i % 64) * 2, (i // 64) * 2, (i % 64) * 2 + 1, (i // 64) * 2 + 1)
                         for i in range(count))
        return struct.pack('<IIII', 32, 1, count, len(rects)) + struct.pack('<iiii', 0, 0, 128, count // 32 + 2) + rects
    clip = region(5000)
    write('emf', 'region-clip', emf([emr(75, struct.pack('<II', len(clip), 5) + clip), rect]))
    write('emf', 'region-paint', emf([emr(74, struct.pack('<iiiiI', 0, 0, 99, 79, len(clip)) + clip)]))
    rng = random.Random(4711)
    points = [(rng.randrange(100), rng.randrange(80)) for _ in range(5000)]
    write('emf', 'random-polygon', emf([brush, select, emr(86, struct.pack('<iiiiI', 0, 0, 99, 79, len(points))
                                                            + b''.join(struct.pack('<hh', x, y) for x, y in points))]))
    widen = emr(95, struct.pack('<IIIIIIIIIII', 4, 0, 0, 0, 0, 0x00010000, 20, 0, 0xff, 0, 0))  # EXTCREATEPEN, 20 wide
    write('emf', 'widened-path', emf([widen, emr(37, struct.pack('<I', 4)), emr(59, b''), poly, ellipse, emr(60, b'')]
                                     + [emr(66, b'')] * 12 + [emr(63, struct.pack('<iiii', 0, 0, 99, 79))]))
    big = emf([emr(43, struct.pack('<iiii', 0, 0, 16383, 16383))] * 8)
    big = big[:8] + struct.pack('<iiii', 0, 0, 16382, 16382) + struct.pack('<iiii', 0, 0, 433465, 433465) + big[40:]
    write('emf', 'largest-picture-full-rectangles', big)


def wmr(function, *words):
    return struct.pack('<IH', 3 + len(words), function) + struct.pack('<%dh' % len(words), *words)


def wmf_corpus():
    """Placeable Windows metafiles: the placeable header, the metafile header, records, the end."""
    def wmf(records):
        body = b''.join(records) + wmr(0)
        placeable = struct.pack('<IHhhhhHI', 0x9AC6CDD7, 0, 0, 0, 100, 80, 96, 0)
        checksum = 0
        for i in range(0, len(placeable), 2):
            checksum ^= struct.unpack('<H', placeable[i:i + 2])[0]
        header = struct.pack('<HHHIHIH', 1, 9, 0x300, (18 + len(body)) // 2, 3, 8, 0)
        return placeable + struct.pack('<H', checksum) + header + body
    window = wmr(0x020B, 0, 0) + wmr(0x020C, 80, 100)        # SETWINDOWORG, SETWINDOWEXT (y, x)
    pen = wmr(0x02FA, 0, 1, 0, 0x00ff, 0)                     # CREATEPENINDIRECT
    brush = wmr(0x02FC, 0, 0x00ff, 0x0000, 0)                 # CREATEBRUSHINDIRECT
    select = wmr(0x012D, 0) + wmr(0x012D, 1)                  # SELECTOBJECT
    rect = wmr(0x041B, 40, 60, 10, 10)                        # RECTANGLE (bottom, right, top, left)
    line = wmr(0x0214, 0, 0) + wmr(0x0213, 70, 90)            # MOVETO, LINETO (y, x)
    poly = wmr(0x0324, 3, 5, 5, 45, 5, 25, 45)                # POLYGON
    text = 'سلام'.encode('cp1256')
    font = struct.pack('<IH', 3 + 9 + 16, 0x02FB) + struct.pack('<hhhhhBBBBBBBB', -12, 0, 0, 0, 400, 0, 0, 0, 178, 0, 0, 0, 0) + b'Arial'.ljust(32, b'\0')
    out = struct.pack('<IH', 3 + 1 + 2 + 2, 0x0521) + struct.pack('<h', len(text)) + text + struct.pack('<hh', 50, 10)  # TEXTOUT
    write('wmf', 'shapes', wmf([window, pen, brush, select, rect, line, poly]))
    copy_fixtures('wmf')
    write('wmf', 'arabic-text', wmf([window, font, wmr(0x012D, 0), out]))

    # Records that ask for much: saved states never restored, a full object table
    # churned, a polygon of random points, a region of many scans made the clip
    # and filled.
    write('wmf', 'saved-states', wmf([window] + [wmr(0x001E)] * 10000))
    write('wmf', 'object-churn', wmf([window] + [brush] * 4000 + [wmr(0x01F0, 3999), brush] * 2000))
    rng = random.Random(4711)
    points = [v for _ in range(5000) for v in (rng.randrange(100), rng.randrange(80))]
    write('wmf', 'random-polygon', wmf([window, brush, wmr(0x012D, 0), wmr(0x0324, 5000, *points)]))
    scans = b''.join(struct.pack('<hhh', 2 * 64, y * 2, y * 2 + 1) + struct.pack('<%dh' % 128, *[v for x in range(64) for v in (x * 2, x * 2 + 1)])
                     + struct.pack('<h', 2 * 64) for y in range(40))
    words = struct.pack('<hhhhhhhhhhh', 0, 6, 0, 0, 0, 40, 0, 0, 0, 128, 80) + scans
    create = struct.pack('<IH', 3 + len(words) // 2, 0x06FF) + words   # CREATEREGION
    write('wmf', 'region-of-many-scans', wmf([window, brush, create, wmr(0x012C, 1), wmr(0x0228, 1, 0), rect]))


if __name__ == '__main__':
    targets = sys.argv[1:] or ['maskengine', 'jpeg', 'dosattrib', 'textfile', 'names', 'maskedit', 'systemversion', 'bitmap', 'icon', 'emf', 'wmf']
    for t in targets:
        globals()[t + '_corpus']()
