"""A loopback FTP server for the transfer tests: root folder, port, login, password and,
for FTP over explicit TLS, a certificate file (key included). Serves until killed."""
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.servers import FTPServer

root, port, user, password = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
if len(sys.argv) > 5:
    from pyftpdlib.handlers import TLS_FTPHandler as Handler
    Handler.certfile = sys.argv[5]
    Handler.tls_control_required = True
else:
    from pyftpdlib.handlers import FTPHandler as Handler
Handler.authorizer = authorizer
Handler.passive_ports = None
server = FTPServer(("127.0.0.1", port), Handler)
server.serve_forever()
