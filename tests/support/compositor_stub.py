"""Stand-ins for a Wayland compositor that never answers, for the tests of how the game starts.

    compositor_stub.py silent PATH           listens on the Unix socket PATH, accepts every
                                             connection and never says a word; prints a line
                                             once it listens, and runs until it is killed
    compositor_stub.py pair COMMAND...       runs COMMAND with WAYLAND_SOCKET naming (as descriptor 9) one end of
                                             a socket pair whose other end never answers, and
                                             ends with its status
    compositor_stub.py connect PATH COMMAND...
                                             runs COMMAND with WAYLAND_SOCKET naming a connection
                                             to the compositor listening on PATH
"""

import os
import socket
import subprocess
import sys


def run_on(sock, command):
    """Runs command with WAYLAND_SOCKET naming sock as descriptor 9, and ends with its status."""
    fd = 9
    os.dup2(sock.fileno(), fd)
    env = dict(os.environ, WAYLAND_SOCKET=str(fd))
    sys.exit(subprocess.run(command, env=env, pass_fds=[fd], check=False).returncode)


def main():
    mode = sys.argv[1]
    if mode == "silent":
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        server.bind(sys.argv[2])
        server.listen(8)
        print("listening", flush=True)
        silent = []  # kept open, and so never answered
        while True:
            silent.append(server.accept()[0])
    elif mode == "pair":
        game_end, _silent_end = socket.socketpair()  # the other end held open, unanswered
        run_on(game_end, sys.argv[2:])
    elif mode == "connect":
        sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        sock.connect(sys.argv[2])
        run_on(sock, sys.argv[3:])


main()
