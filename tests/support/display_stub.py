"""A stand-in for an X display on 127.0.0.1, for the tests of how the game starts.

    display_stub.py silent         accepts every connection and never says a word
    display_stub.py first SOCKET   passes the first connection on to the X server listening on
                                   the Unix socket SOCKET, and closes every later one at once

Listens on the first free TCP port from 6100 on and prints its display number (the port less
6000) on a line once it accepts connections; runs until it is killed.
"""

import socket
import sys
import threading


def listen():
    for number in range(100, 1000):
        server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        try:
            server.bind(("127.0.0.1", 6000 + number))
        except OSError:
            server.close()
            continue
        server.listen(8)
        print(number, flush=True)
        return server
    sys.exit("no free port for a display")


def pump(source, sink):
    try:
        while data := source.recv(65536):
            sink.sendall(data)
    except OSError:
        pass
    for end in (source, sink):
        try:
            end.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def main():
    mode = sys.argv[1]
    server = listen()
    silent = []  # kept open, and so never answered
    passed = False
    while True:
        client, _ = server.accept()
        if mode == "silent":
            silent.append(client)
        elif not passed:
            passed = True
            x = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            x.connect(sys.argv[2])
            for a, b in ((client, x), (x, client)):
                threading.Thread(target=pump, args=(a, b), daemon=True).start()
        else:
            client.close()


main()
