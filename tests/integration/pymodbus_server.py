"""An independent Modbus ASCII slave (pymodbus) on a pseudo-terminal.

Two pty pairs joined by a relay: the server opens one slave side, the program under test the
other, whose path is printed on the first line once the server has opened its side and reads
from it: a request sent before that would be flushed by the server's open. Slave ID 1, zero-based
register addresses.
"""
import asyncio
import os
import sys
import threading
import tty
import select
import logging

from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext
from pymodbus.framer.ascii_framer import ModbusAsciiFramer
from pymodbus.server import StartAsyncSerialServer

logging.disable(logging.CRITICAL)


def relay(a, b):
    while True:
        ready, _, _ = select.select([a, b], [], [])
        for src, dst in ((a, b), (b, a)):
            if src in ready:
                try:
                    data = os.read(src, 4096)
                except OSError:
                    data = b""
                if data:
                    os.write(dst, data)


async def serve(context, server_path, client_path):
    server = await StartAsyncSerialServer(context=context, framer=ModbusAsciiFramer, port=server_path,
                                          baudrate=9600, timeout=0.005, defer_start=True)
    await server.start()
    if server.transport is None:
        sys.exit("cannot open " + server_path)
    # The transport hooks its reader into the loop with call_soon: announce the port after that.
    asyncio.get_running_loop().call_soon(lambda: print(client_path, flush=True))
    await server.serve_forever()


def main():
    server_master, server_slave = os.openpty()
    client_master, client_slave = os.openpty()
    for fd in (server_slave, client_slave):
        tty.setraw(fd)
    server_path = os.ttyname(server_slave)
    client_path = os.ttyname(client_slave)
    threading.Thread(target=relay, args=(server_master, client_master), daemon=True).start()

    block = ModbusSequentialDataBlock(0, [0] * 0x1000)
    for address, value in ((0x400, 0x5A), (0x402, 0x5A), (0x404, 0x010A)):
        block.setValues(address, [value])
    store = ModbusSlaveContext(hr=block, zero_mode=True)
    context = ModbusServerContext(slaves={1: store}, single=False)
    asyncio.run(serve(context, server_path, client_path))


if __name__ == "__main__":
    main()
