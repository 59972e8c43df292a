#!/usr/bin/python3
"""Writes an X authority file holding one fresh MIT-MAGIC-COOKIE-1 for any host and display.

The entry is FamilyWild with an empty address and display number: the test's X server picks
its display only when it starts, after the file must exist. Usage: x_cookie.py FILE.
"""
import os
import secrets
import struct
import sys

FAMILY_WILD = 0xFFFF


def counted(data):
    return struct.pack(">H", len(data)) + data


fd = os.open(sys.argv[1], os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
with os.fdopen(fd, "wb") as f:
    f.write(struct.pack(">H", FAMILY_WILD) + counted(b"") + counted(b"")
            + counted(b"MIT-MAGIC-COOKIE-1") + counted(secrets.token_bytes(16)))
