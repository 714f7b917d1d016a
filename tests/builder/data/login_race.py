"""Wrong logins sent all at once from one address to a published site's login form, against
php -S on loopback.

Usage: login_race.py BASE_URL PAGE KIND LOGIN PASSWORD COUNT
KIND "bo" is the back office (page "_iserv/<service>/bo.php"), "acc" the customer accounts page.
Each of COUNT visitors opens the page in a session of its own from 127.0.0.1, then all post a
wrong password at once: no more than the limit of an address (5) are checked, and every other
answer is a refusal that tells how long to wait. The address then goes on trying, waiting as
it is told, until it is refused past its limit: in all exactly 5 of its passwords were checked,
and its right password is refused too. The right password from another address is accepted,
at once or after the wait it is told. Prints the answers counted and "ok", else the failed step.
"""
import concurrent.futures
import functools
import http.client
import http.cookiejar
import re
import sys
import time
import urllib.request

import bo_client
from bo_client import NoRedirect, check, request

base, page, kind, login, password, count = sys.argv[1:7]
bo_client.base = base
count = int(count)
limit = 5
longest_wait = 60
fields = {"bo": ("zv_csrf", "zv_action", "login", "password"), "acc": ("acc_csrf", "acc_action", "account_login", "account_password")}[kind]


class FromAddress(urllib.request.HTTPHandler):
    """Connects from the given loopback address."""

    def __init__(self, source):
        super().__init__()
        self.source = source

    def http_open(self, req):
        return self.do_open(functools.partial(http.client.HTTPConnection, source_address=(self.source, 0)), req)


def ready(source):
    opener = urllib.request.build_opener(NoRedirect, urllib.request.HTTPCookieProcessor(http.cookiejar.CookieJar()),
                                         FromAddress(source))
    status, html, _ = request(opener, page)
    m = re.search(r'name="%s" value="([0-9a-f]+)"' % fields[0], html)
    check(status == 200 and m, "the login form", html[:500])
    return opener, m.group(1)


# One login: ("ok", 0), ("checked", 0) for a wrong password or ("wait", seconds).
def try_login(session, secret):
    opener, tok = session
    status, html, headers = request(opener, page, {fields[0]: tok, fields[1]: "login", fields[2]: login, fields[3]: secret})
    wait = int(headers.get("Retry-After", "0") or 0)
    if status == 303:
        return "ok", 0
    if kind == "bo":
        if status == 429:
            check("Too many failed attempts, please try again in %d seconds." % wait in html, "the wait told", html[:500])
            return "wait", wait
        check(status == 403 and "Wrong login or password." in html, "a wrong password's answer", (status, html[:500]))
        return "checked", 0
    notice = re.search(r'id="zv-acc-notice">([^<]*)<', html)
    check(status == 200 and notice and "zv-acc-error" in html, "a refused login's answer", (status, html[:500]))
    if wait:
        check(notice.group(1).endswith("(%d s)" % wait), "the wait in the notice", notice.group(1))
        return "wait", wait
    return "checked", 0


sessions = [ready("127.0.0.1") for _ in range(count)]
with concurrent.futures.ThreadPoolExecutor(max_workers=min(count, 40)) as pool:
    answers = list(pool.map(lambda s: try_login(s, password + "-wrong"), sessions))
checked = sum(outcome == "checked" for outcome, _ in answers)
refused = sum(outcome == "wait" for outcome, _ in answers)
check(checked + refused == count, "each answer a wrong password or a wait", answers)
check(checked <= limit, "no more passwords checked than the limit", (checked, refused))
check(all(0 < wait <= 900 for outcome, wait in answers if outcome == "wait"), "every refusal tells its wait", answers)
print("at once: checked", checked, "refused", refused)

# The address goes on, waiting as told, until it is past its limit.
for _ in range(20):
    outcome, wait = try_login(ready("127.0.0.1"), password + "-again")
    check(outcome != "ok", "a wrong password accepted")
    if outcome == "checked":
        checked += 1
    elif wait <= longest_wait:
        time.sleep(wait + 0.2)
    else:
        break
check(outcome == "wait" and wait > longest_wait and checked == limit, "the address refused past its limit", (outcome, wait, checked))
outcome, wait = try_login(ready("127.0.0.1"), password)
check(outcome == "wait" and wait > longest_wait, "its right password refused while the limit holds", (outcome, wait))

# Another address gets in, after the wait it is told.
outcome, wait = try_login(ready("127.0.0.2"), password)
if outcome == "wait":
    check(wait <= longest_wait, "the owner's wait within the longest", wait)
    time.sleep(wait + 0.2)
    outcome, wait = try_login(ready("127.0.0.2"), password)
check(outcome == "ok", "the right password from another address accepted", (outcome, wait))
print("ok")
