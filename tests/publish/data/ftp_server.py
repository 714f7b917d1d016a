"""A loopback FTP server for the transfer tests: root folder, port, login, password and,
for FTP over explicit TLS, a certificate file (key included). Serves until killed.

Faults of real hosts can be asked for in the environment:
  ZV_FTP_REFUSE=<text>  uploads whose file name contains <text> are refused
                        ("550 Permission denied."), as a host refuses a file it protects;
  ZV_FTP_REFUSE_OWN=<name>  uploads under exactly that file name are refused ("550 Permission
                        denied."), its temporary copies are not, as a host that protects a name;
  ZV_FTP_CUT=<n>        every upload keeps only its first <n> bytes and is reported as
                        complete all the same, as when a connection is cut on the way;
  ZV_FTP_ABORT=<n>      every upload is broken off after <n> bytes ("426 ... transfer
                        aborted."), as when the data connection drops, what came kept;
  ZV_FTP_NO_RENAME_OVER=1  a rename onto an existing name is refused ("550 Cannot create a
                        file when that file already exists."), as common Windows servers do;
  ZV_FTP_NO_SIZE=1      the size of a file is not told ("502 Command not implemented."), as
                        hosts without SIZE answer;
  ZV_FTP_NO_DELETE=<name>  removing a file of that name is refused ("550 Permission denied."),
                        as a host refuses to remove a file it does not let the user change;
  ZV_FTP_STALL_LOGIN=1  the server greets, then answers nothing more;
  ZV_FTP_STALL=<n>      the server stops answering once an upload holds <n> bytes;
  ZV_FTP_SLOW=<s>       every block of an upload takes <s> seconds, as on a slow line;
  ZV_FTP_FULL=1         every upload is refused for want of room ("452 Insufficient storage
                        space in system.");
  ZV_FTP_FULL=426       every upload breaks off once it holds 4096 bytes, the disk being full
                        ("426 Transfer aborted. No space left on device", as ProFTPD says it),
                        what came kept;
  ZV_FTP_NO_RENAME=1    every rename is refused ("550 Rename not allowed."), as Pure-FTPd with
                        --norename or ProFTPD with RNFR/RNTO denied;
  ZV_FTP_RATE=<n>       uploads are read at <n> bytes a second through a small receive buffer,
                        so that the client's send queue holds the rest, as on a slow uplink;
  ZV_FTP_BURST=<n>:<s>  uploads are read <n> bytes at a time with <s> seconds between, as on a
                        line that delivers in bursts;
  ZV_FTP_DIE_AFTER=<n>  the server goes away (its process ends, its connections close) once it
                        has received <n> uploads;
  ZV_FTP_DELAY=<ms>     every reply comes <ms> milliseconds late, as over a line with that
                        latency, each connection served on a thread of its own;
  ZV_FTP_NO_LIST=<n>    the first <n> listings are refused ("550 Permission denied."), as a host
                        that lets the login list nothing, or lists only now and then;
  ZV_FTP_LIST_CAP=<n>   every listing of a folder shows at most its first <n> entries (by name)
                        and ends as if complete, without an error, as hosts that cap the
                        listing of large folders; 0 shows nothing;
  ZV_FTP_READ_ONLY=<name>  a file of that name the host holds is read-only: an upload onto it is
                        refused ("550 Permission denied."), while its folder lets it be removed
                        or renamed over, as a file without write permission in a folder with it;
  ZV_FTP_FOREIGN=<dir>  the folder <dir> (a path below the root), once it exists, belongs to
                        another account (as one made by the host's PHP): the login lists it and
                        reads its files but creates, removes and renames nothing in it, nor
                        removes it ("550 Permission denied.")."""
import errno
import os
import socket
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.servers import FTPServer

root, port, user, password = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
refuse = os.environ.get("ZV_FTP_REFUSE", "")
refuse_own = os.environ.get("ZV_FTP_REFUSE_OWN", "")
cut = int(os.environ.get("ZV_FTP_CUT", "0") or 0)
abort = int(os.environ.get("ZV_FTP_ABORT", "0") or 0)
no_rename_over = os.environ.get("ZV_FTP_NO_RENAME_OVER", "") == "1"
no_delete = os.environ.get("ZV_FTP_NO_DELETE", "")
no_size = os.environ.get("ZV_FTP_NO_SIZE", "") == "1"
stall_login = os.environ.get("ZV_FTP_STALL_LOGIN", "") == "1"
stall = int(os.environ.get("ZV_FTP_STALL", "0") or 0)
slow = float(os.environ.get("ZV_FTP_SLOW", "0") or 0)
full = os.environ.get("ZV_FTP_FULL", "") == "1"
full_426 = os.environ.get("ZV_FTP_FULL", "") == "426"
no_rename = os.environ.get("ZV_FTP_NO_RENAME", "") == "1"
rate = int(os.environ.get("ZV_FTP_RATE", "0") or 0)
burst = os.environ.get("ZV_FTP_BURST", "")
die_after = int(os.environ.get("ZV_FTP_DIE_AFTER", "0") or 0)
foreign = os.environ.get("ZV_FTP_FOREIGN", "").strip("/")
no_list = int(os.environ.get("ZV_FTP_NO_LIST", "0") or 0)
list_cap = int(os.environ["ZV_FTP_LIST_CAP"]) if os.environ.get("ZV_FTP_LIST_CAP", "") != "" else -1
read_only = os.environ.get("ZV_FTP_READ_ONLY", "")
delay = float(os.environ.get("ZV_FTP_DELAY", "0") or 0) / 1000.0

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


class FullFile:
    """A file on a disk that fills up once it holds <keep> bytes."""

    def __init__(self, f, keep):
        self._f = f
        self._left = keep

    def write(self, data):
        self._f.write(data[:self._left])
        self._left -= len(data[:self._left])
        if self._left <= 0:
            self._f.flush()
            raise OSError(errno.ENOSPC, os.strerror(errno.ENOSPC))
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
    def listdir(self, path):
        names = super().listdir(path)
        return sorted(names)[:list_cap] if list_cap >= 0 else names

    def open(self, filename, mode):
        f = super().open(filename, mode)
        if "w" in mode and slow:
            return SlowFile(f)
        if "w" in mode and stall:
            return StalledFile(f, stall)
        if "w" in mode and abort:
            return AbortedFile(f, abort)
        if "w" in mode and full_426:
            return FullFile(f, 4096)
        return CutFile(f, cut) if cut and "w" in mode else f


# The pace of a slow or bursty line: how many bytes a read takes and the pause after it.
read_size, read_pause = 0, 0.0
if rate:
    read_size = min(1024, rate)
    read_pause = read_size / float(rate)
elif burst:
    read_size, read_pause = int(burst.split(":")[0]), float(burst.split(":")[1])


class PacedDTP(Base.dtp_handler):
    """A data connection read at the line's pace through a small receive buffer."""

    def __init__(self, sock, cmd_channel):
        super().__init__(sock, cmd_channel)
        self.ac_in_buffer_size = read_size
        try:
            self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, max(2048, read_size))
        except OSError:
            pass

    def handle_read(self):
        super().handle_read()
        if self.receive:
            time.sleep(read_pause)

    handle_read_event = handle_read


class PacedPassiveDTP(Base.passive_dtp):
    """A listening data socket whose connections start with a small receive window, so that
    what the line has not taken yet waits in the sender's queue, as on a slow uplink."""

    def create_socket(self, family, type):
        super().create_socket(family, type)
        try:
            self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, max(2048, read_size))
        except OSError:
            pass


class FullDiskDTP(Base.dtp_handler):
    """A data connection whose file meets a full disk: the transfer is aborted with a 426."""

    def handle_error(self):
        try:
            self._resp = ("426 Transfer aborted. No space left on device", lambda *a, **k: None)
            self.close()
        except Exception:
            pass


def in_foreign(path, root_dir):
    """True for a path inside the foreign folder (or the folder itself with itself)."""
    if not foreign:
        return False
    folder = os.path.realpath(os.path.join(root_dir, foreign))
    return os.path.isdir(folder) and os.path.realpath(path).startswith(folder + os.sep)


class Handler(Base):
    abstracted_fs = FS
    received = 0
    if full_426:
        dtp_handler = FullDiskDTP
    if read_size:
        dtp_handler = PacedDTP
        passive_dtp = PacedPassiveDTP

    def refused_by_owner(self, path, itself=False):
        folder = os.path.realpath(os.path.join(root, foreign)) if foreign else ""
        if in_foreign(path, root) or (itself and folder and os.path.realpath(path) == folder):
            self.respond("550 Permission denied.")
            return True
        return False

    def respond(self, resp, logfun=None):
        if delay:
            time.sleep(delay)
        if logfun is None:
            return super().respond(resp)
        return super().respond(resp, logfun)

    def on_file_received(self, file):
        Handler.received += 1
        if die_after and Handler.received >= die_after:
            os._exit(0)

    def ftp_MKD(self, path):
        if self.refused_by_owner(path):
            return None
        return super().ftp_MKD(path)

    def ftp_RMD(self, path):
        if self.refused_by_owner(path, True):
            return None
        return super().ftp_RMD(path)

    def ftp_RNFR(self, path):
        if self.refused_by_owner(path, True):
            return None
        return super().ftp_RNFR(path)

    def ftp_STOR(self, file, mode="w"):
        if self.refused_by_owner(file):
            return None
        if (refuse and refuse in os.path.basename(file)) or (refuse_own and os.path.basename(file) == refuse_own):
            self.respond("550 Permission denied.")
            return None
        if read_only and os.path.basename(file) == read_only and os.path.isfile(file):
            self.respond("550 Permission denied.")
            return None
        if full:
            self.respond("452 Insufficient storage space in system.")
            return None
        return super().ftp_STOR(file, mode)

    def ftp_RNTO(self, path):
        if no_rename or self.refused_by_owner(path):
            self._rnfr = None
            if not no_rename:
                return None
            self.respond("550 Rename not allowed.")
            return None
        if no_rename_over and os.path.exists(path):
            self._rnfr = None
            self.respond("550 Cannot create a file when that file already exists.")
            return None
        return super().ftp_RNTO(path)

    def ftp_DELE(self, path):
        if self.refused_by_owner(path):
            return None
        if no_delete and os.path.basename(path) == no_delete:
            self.respond("550 Permission denied.")
            return None
        return super().ftp_DELE(path)

    refused_listings = 0

    def refuse_listing(self):
        if Handler.refused_listings >= no_list:
            return False
        Handler.refused_listings += 1
        self.respond("550 Permission denied.")
        return True

    def ftp_LIST(self, path):
        return None if self.refuse_listing() else super().ftp_LIST(path)

    def ftp_MLSD(self, path):
        return None if self.refuse_listing() else super().ftp_MLSD(path)

    def ftp_NLST(self, path):
        return None if self.refuse_listing() else super().ftp_NLST(path)

    def ftp_SIZE(self, path):
        if no_size:
            self.respond("502 Command not implemented.")
            return None
        return super().ftp_SIZE(path)

    def ftp_USER(self, line):
        if stall_login:
            time.sleep(3600)
        return super().ftp_USER(line)


Handler.authorizer = authorizer
Handler.passive_ports = None
if delay:
    from pyftpdlib.servers import ThreadedFTPServer
    server = ThreadedFTPServer(("127.0.0.1", port), Handler)
else:
    server = FTPServer(("127.0.0.1", port), Handler)
server.serve_forever()
