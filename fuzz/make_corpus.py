#!/usr/bin/env python3
"""Writes the fuzzers' seed inputs into fuzz/corpus/<name>/.

Every seed is made here from scratch, so the corpus can be made again."""
import os
import struct
import subprocess
import sys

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


if __name__ == '__main__':
    targets = sys.argv[1:] or ['maskengine', 'jpeg', 'dosattrib', 'textfile', 'maskedit', 'systemversion']
    for t in targets:
        globals()[t + '_corpus']()
