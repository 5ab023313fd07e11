#!/usr/bin/env python3
"""Byte arrays of the arbitrary-precision table columns (StageInfo.next_stage_money):
little-endian two's complement, shortest form, as the game stores them.

    tools/bigint-bytes.py 25000        ->  [168, 97]
    tools/bigint-bytes.py 168 97 --read ->  25000
"""
import sys


def to_bytes(n: int) -> list:
    if n == 0:
        return []
    return list(n.to_bytes((n.bit_length() + 8) // 8, 'little', signed=True))


def shortest(n: int) -> list:
    b = to_bytes(n)
    # (bit_length + 8) // 8 can leave one redundant sign byte; drop it while the sign survives
    while len(b) > 1 and ((b[-1] == 0 and b[-2] < 0x80) or (b[-1] == 0xFF and b[-2] >= 0x80)):
        b.pop()
    return b


if __name__ == '__main__':
    args = sys.argv[1:]
    if '--read' in args:
        values = [int(a) for a in args if a != '--read']
        print(int.from_bytes(bytes(values), 'little', signed=True) if values else 0)
    elif len(args) == 1:
        print(shortest(int(args[0])))
    else:
        sys.exit(__doc__)
