#!/usr/bin/python3
"""pymodbus's Modbus ASCII client driven by kelmora-bench, for side-by-side figures.

Usage: pymodbus_peer.py PORT. Prints "ready" once connected, then takes one command a line on stdin:
    read COUNT N    N reads of COUNT registers at 0x400
    write N         N writes to 0x4E0
and answers each with "CPU_NS FAILURES WALL_NS" (the process's CPU time and the wall time spent on the
N exchanges).
Exits 77 when pymodbus is missing.
"""
import sys
import time

try:
    from pymodbus.client import ModbusSerialClient
    from pymodbus.framer.ascii_framer import ModbusAsciiFramer
except ImportError as error:
    print(f"cannot import pymodbus: {error}", file=sys.stderr)
    sys.exit(77)

SLAVE = 1


def run(client, words):
    n = int(words[-1])
    failures = 0
    wall = time.monotonic_ns()
    start = time.process_time_ns()
    if words[0] == "read":
        count = int(words[1])
        for _ in range(n):
            failures += client.read_holding_registers(0x400, count, slave=SLAVE).isError()
    else:
        for i in range(n):
            failures += client.write_register(0x4E0, i & 0xFFFF, slave=SLAVE).isError()
    return time.process_time_ns() - start, failures, time.monotonic_ns() - wall


def main(port):
    # pymodbus 3.0 picks the framing by class (a method="ascii" keyword is swallowed).
    client = ModbusSerialClient(port=port, framer=ModbusAsciiFramer, baudrate=9600, timeout=2, retries=0)
    if not client.connect():
        print(f"cannot open {port}", file=sys.stderr)
        return 1
    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        if not words:
            break
        cpu, failures, wall = run(client, words)
        print(cpu, failures, wall, flush=True)
    client.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
