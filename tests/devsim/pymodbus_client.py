#!/usr/bin/python3
"""Talks to a simulated device through pymodbus's Modbus ASCII client and prints what it got.

Usage: pymodbus_client.py PORT [SECONDS]: SECONDS (default 1) is how long a reply may take. Exits 77
when pymodbus is missing, 1 on any failed request.
"""
import sys

try:
    from pymodbus.client import ModbusSerialClient
    from pymodbus.framer.ascii_framer import ModbusAsciiFramer
except ImportError as error:
    print(f"cannot import pymodbus: {error}", file=sys.stderr)
    sys.exit(77)

SLAVE = 1


def read(client, address, count=1):
    reply = client.read_holding_registers(address, count, slave=SLAVE)
    if reply.isError():
        raise RuntimeError(f"read 0x{address:04X}: {reply}")
    words = " ".join(f"0x{value:04X}" for value in reply.registers)
    print(f"read 0x{address:04X} = {words}")


def write(client, address, value):
    reply = client.write_register(address, value, slave=SLAVE)
    if reply.isError():
        raise RuntimeError(f"write 0x{address:04X}: {reply}")
    print(f"write 0x{address:04X} = 0x{value:04X}: echoed 0x{reply.address:04X} = 0x{reply.value:04X}")


def main(port, patience):
    # pymodbus 3.0 picks the framing by class: a method="ascii" keyword is swallowed and RTU is sent.
    # Client addresses go on the wire as given (zero_mode only concerns its server's data store).
    client = ModbusSerialClient(port=port, framer=ModbusAsciiFramer, baudrate=9600, timeout=patience,
                                retries=0)
    if not client.connect():
        print(f"cannot open {port}", file=sys.stderr)
        return 1
    try:
        read(client, 0x0404)
        write(client, 0x0500, 0x1234)
        read(client, 0x0500)
        read(client, 0x0501)
        read(client, 0x0400, 3)
    except Exception as error:  # pylint: disable=broad-except
        print(error, file=sys.stderr)
        return 1
    finally:
        client.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 1))
