"""Wrong logins sent all at once to a published site's login form, against php -S on loopback.

Usage: login_race.py BASE_URL PAGE KIND LOGIN PASSWORD COUNT [ADDRESSES]
KIND "bo" is the back office (page "_iserv/<service>/bo.php"), "acc" the customer accounts page.
Each of COUNT visitors opens the page in a session of its own, then all post a wrong password,
at most 40 at once. Without ADDRESSES every visitor comes from 127.0.0.1 and the limit is the
one per address (5); with ADDRESSES the visitors come in turn from that many loopback addresses
(127.0.0.2 and on) and the limit is the one per login (10). The back office tells a checked
password ("Wrong login or password.") from a refused try ("Too many failed attempts"): at most
the limit may have been checked. The right password is then refused as well, also from an
address that has tried nothing yet. Prints the answers counted and "ok", else the failed step.
"""
import concurrent.futures
import functools
import http.client
import http.cookiejar
import re
import sys
import urllib.request

import bo_client
from bo_client import NoRedirect, check, new_session, request

base, page, kind, login, password, count = sys.argv[1:7]
addresses = int(sys.argv[7]) if len(sys.argv) > 7 else 0
bo_client.base = base
count = int(count)
limit = 10 if addresses else 5
fields = {"bo": ("zv_csrf", "zv_action", "login", "password"), "acc": ("acc_csrf", "acc_action", "account_login", "account_password")}[kind]


class FromAddress(urllib.request.HTTPHandler):
    """Connects from the given loopback address."""

    def __init__(self, source):
        super().__init__()
        self.source = source

    def http_open(self, req):
        return self.do_open(functools.partial(http.client.HTTPConnection, source_address=(self.source, 0)), req)


def session_from(source):
    if source is None:
        return new_session()
    return urllib.request.build_opener(NoRedirect, urllib.request.HTTPCookieProcessor(http.cookiejar.CookieJar()),
                                       FromAddress(source))


def ready(source=None):
    opener = session_from(source)
    status, html, _ = request(opener, page)
    m = re.search(r'name="%s" value="([0-9a-f]+)"' % fields[0], html)
    check(status == 200 and m, "the login form", html[:500])
    return opener, m.group(1)


def try_login(session, secret):
    opener, tok = session
    status, html, _ = request(opener, page, {fields[0]: tok, fields[1]: "login", fields[2]: login, fields[3]: secret})
    return status, html


sessions = [ready("127.0.0.%d" % (2 + i % addresses) if addresses else None) for i in range(count)]
with concurrent.futures.ThreadPoolExecutor(max_workers=min(count, 40)) as pool:
    answers = list(pool.map(lambda s: try_login(s, password + "-wrong"), sessions))
check(all(status in (200, 403) for status, _ in answers), "every wrong login answered", [s for s, _ in answers])
if kind == "bo":
    checked = sum("Wrong login or password." in html for _, html in answers)
    refused = sum("Too many failed attempts" in html for _, html in answers)
    check(checked + refused == count, "each answer a wrong password or a refused try", (checked, refused))
    check(checked <= limit, "no more passwords checked than the limit", (checked, refused))
    print("checked", checked, "refused", refused)
else:
    check(all('id="zv-acc-notice"' in html and "zv-acc-error" in html for _, html in answers), "every login refused")
status, html = try_login(ready("127.0.0.%d" % (2 + addresses) if addresses else None), password)
check(status in (200, 403) and 'name="%s"' % fields[3] in html, "the right password refused while the limit holds", html[:500])
print("ok")
