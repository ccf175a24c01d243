#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a game folder whose VSWAP has 65535 pages (16384 walls, the given folder's sprites in
# turn, 512 sounds of 16 pages and their info page) beside copies of the other files:
#   bench/big-vswap.py GAMEDIR OUTDIR
import os
import shutil
import struct
import sys

src, out = sys.argv[1], sys.argv[2]
os.makedirs(out, exist_ok=True)
for f in os.listdir(src):
    shutil.copy(os.path.join(src, f), out)
    os.chmod(os.path.join(out, f), 0o644)
v = open(next(os.path.join(src, f) for f in os.listdir(src) if f.upper().startswith('VSWAP.')), 'rb').read()
n, S, D = struct.unpack_from('<3H', v)
offs = struct.unpack_from('<%dI' % n, v, 6)
lens = struct.unpack_from('<%dH' % n, v, 6 + 4 * n)
sprites = [v[offs[k]:offs[k] + lens[k]] for k in range(S, D) if lens[k]]
walls, sounds = 16384, 512
soundpages = sounds * 16
spritepages = 65535 - walls - soundpages - 1
pages = []
for k in range(walls):
    pages.append(bytes(((k + i) * 7) & 0xFF for i in range(64)) * 64)
for k in range(spritepages):
    pages.append(sprites[k % len(sprites)])
for s in range(sounds):
    for p in range(16):
        pages.append(bytes([(s + p) & 0xFF]) * (4096 if p < 15 else 4095))
info = b''.join(struct.pack('<2H', 16 * s, 65535) for s in range(sounds))
info += b'\xff' * (4 * (soundpages + 1) - len(info))
pages.append(info)
N = len(pages)
assert N == 65535
hdr = struct.pack('<3H', N, walls, walls + spritepages)
o = 6 + 6 * N
ot = []
for p in pages:
    ot.append(o)
    o += len(p)
data = hdr + struct.pack('<%dI' % N, *ot) + struct.pack('<%dH' % N, *[len(p) for p in pages]) + b''.join(pages)
open(next(os.path.join(out, f) for f in os.listdir(out) if f.upper().startswith('VSWAP.')), 'wb').write(data)
print(len(data))
