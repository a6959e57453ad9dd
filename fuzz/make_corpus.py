#!/usr/bin/env python3
"""Writes the fuzzers' seed inputs into fuzz/corpus/<name>/.

Every seed is made here from scratch, so the corpus can be made again."""
import os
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


if __name__ == '__main__':
    targets = sys.argv[1:] or ['maskengine']
    for t in targets:
        globals()[t + '_corpus']()
