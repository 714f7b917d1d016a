"""A loopback FTP server for the transfer tests: root folder, port, login, password and,
for FTP over explicit TLS, a certificate file (key included). Serves until killed.

Faults of real hosts can be asked for in the environment:
  ZV_FTP_REFUSE=<text>  uploads whose file name contains <text> are refused
                        ("550 Permission denied."), as a host refuses a file it protects;
  ZV_FTP_CUT=<n>        every upload keeps only its first <n> bytes and is reported as
                        complete all the same, as when a connection is cut on the way;
  ZV_FTP_ABORT=<n>      every upload is broken off after <n> bytes ("426 ... transfer
                        aborted."), as when the data connection drops, what came kept;
  ZV_FTP_NO_RENAME_OVER=1  a rename onto an existing name is refused ("550 Cannot create a
                        file when that file already exists."), as common Windows servers do;
  ZV_FTP_NO_DELETE=<name>  removing a file of that name is refused ("550 Permission denied."),
                        as a host refuses to remove a file it does not let the user change;
  ZV_FTP_STALL_LOGIN=1  the server greets, then answers nothing more;
  ZV_FTP_STALL=<n>      the server stops answering once an upload holds <n> bytes;
  ZV_FTP_SLOW=<s>       every block of an upload takes <s> seconds, as on a slow line;
  ZV_FTP_FULL=1         every upload is refused for want of room ("452 Insufficient storage
                        space in system.")."""
import os
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.servers import FTPServer

root, port, user, password = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
refuse = os.environ.get("ZV_FTP_REFUSE", "")
cut = int(os.environ.get("ZV_FTP_CUT", "0") or 0)
abort = int(os.environ.get("ZV_FTP_ABORT", "0") or 0)
no_rename_over = os.environ.get("ZV_FTP_NO_RENAME_OVER", "") == "1"
no_delete = os.environ.get("ZV_FTP_NO_DELETE", "")
stall_login = os.environ.get("ZV_FTP_STALL_LOGIN", "") == "1"
stall = int(os.environ.get("ZV_FTP_STALL", "0") or 0)
slow = float(os.environ.get("ZV_FTP_SLOW", "0") or 0)
full = os.environ.get("ZV_FTP_FULL", "") == "1"

authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
if len(sys.argv) > 5:
    from pyftpdlib.handlers import TLS_FTPHandler as Base
    from OpenSSL import SSL
    Base.certfile = sys.argv[5]
    # pyftpdlib loses the end of an upload now and then over TLS 1.3 (its data handler
    # closes on the client's close_notify before reading what is still buffered): the
    # stand-in host speaks TLS 1.2, which real hosts speak as well.
    Base.ssl_options |= getattr(SSL, "OP_NO_TLSv1_3", 0)
    Base.tls_control_required = True
else:
    from pyftpdlib.handlers import FTPHandler as Base


class CutFile:
    """A file that keeps the first bytes written to it and drops the rest."""

    def __init__(self, f, keep):
        self._f = f
        self._left = keep

    def write(self, data):
        if self._left > 0:
            self._f.write(data[:self._left])
            self._left -= len(data[:self._left])
        return len(data)

    def __getattr__(self, name):
        return getattr(self._f, name)


class AbortedFile:
    """A file whose upload breaks off once it holds <keep> bytes."""

    def __init__(self, f, keep):
        self._f = f
        self._left = keep

    def write(self, data):
        self._f.write(data[:self._left])
        self._left -= len(data[:self._left])
        if self._left <= 0:
            self._f.flush()
            raise OSError("connection lost")
        return len(data)

    def __getattr__(self, name):
        return getattr(self._f, name)


class StalledFile:
    """A file whose upload stops the whole server once it holds <keep> bytes."""

    def __init__(self, f, keep):
        self._f = f
        self._left = keep

    def write(self, data):
        self._f.write(data[:self._left])
        self._left -= len(data[:self._left])
        if self._left <= 0:
            self._f.flush()
            time.sleep(3600)
        return len(data)

    def __getattr__(self, name):
        return getattr(self._f, name)


class SlowFile:
    """A file whose every block takes its time."""

    def __init__(self, f):
        self._f = f

    def write(self, data):
        time.sleep(slow)
        return self._f.write(data)

    def __getattr__(self, name):
        return getattr(self._f, name)


class FS(AbstractedFS):
    def open(self, filename, mode):
        f = super().open(filename, mode)
        if "w" in mode and slow:
            return SlowFile(f)
        if "w" in mode and stall:
            return StalledFile(f, stall)
        if "w" in mode and abort:
            return AbortedFile(f, abort)
        return CutFile(f, cut) if cut and "w" in mode else f


class Handler(Base):
    abstracted_fs = FS

    def ftp_STOR(self, file, mode="w"):
        if refuse and refuse in os.path.basename(file):
            self.respond("550 Permission denied.")
            return None
        if full:
            self.respond("452 Insufficient storage space in system.")
            return None
        return super().ftp_STOR(file, mode)

    def ftp_RNTO(self, path):
        if no_rename_over and os.path.exists(path):
            self._rnfr = None
            self.respond("550 Cannot create a file when that file already exists.")
            return None
        return super().ftp_RNTO(path)

    def ftp_DELE(self, path):
        if no_delete and os.path.basename(path) == no_delete:
            self.respond("550 Permission denied.")
            return None
        return super().ftp_DELE(path)

    def ftp_USER(self, line):
        if stall_login:
            time.sleep(3600)
        return super().ftp_USER(line)


Handler.authorizer = authorizer
Handler.passive_ports = None
server = FTPServer(("127.0.0.1", port), Handler)
server.serve_forever()
