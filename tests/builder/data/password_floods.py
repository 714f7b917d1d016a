"""Floods of wrong passwords or codes against one of a published site's password-checking
scripts, each followed by the owner's right one, against php -S on loopback.

Usage: password_floods.py CONFIG.json
The configuration (JSON) names:
  base      the site's address
  script    "admin" (a back-office login form: page), "blog" (the blog's moderation: page,
            hi_name, hi_value), "account" (the accounts page's login: page), "so" (an order's
            status page: page), "withdrawal" (page), "download" (a buyer's link: page, file,
            issued), "protect" (a protected page with users: page)
  login, secret   the owner's login (an order number for the shop's codes) and right secret
  floods    the floods to run, in order: "one" (the owner's login from 40 addresses, 3 tries
            each), "many" (200 logins from 40 addresses, 5 each), "two" (the owner's login
            from 2 addresses, 6 tries each) and "mistyped" (the owner's login tried from 30
            addresses again and again while the owner mistypes once, then types the right
            secret)
  single    true when the script has one login whatever is typed (the administrator's)
  many_prefix     what the logins of the flood of many logins start with (the accounts page:
            the administrator's login and separator, so that each names another customer)
  cap, free_login, free_all, net_max   the limits the site runs with
  clear     folders whose counters ("tries-*.json", at any depth) go before each flood
Every flood comes from loopback addresses (127.0.0.2 and on), all at once. Its tries must stay
within the limits: no address has more than net_max secrets checked, and the login (or all
visitors, for "many") no more than its free tries, one per address for its first try and one
per wait told to an address that ran out during the flood (its turn), and one per wait of the
login that ran out; every wait told is at most cap (the end of the window for an address past
its limit). Then the owner, from an address of its own, sends the right secret: it is accepted
at once or after the wait it is told, at most cap, while the flood's addresses go on trying
meanwhile. With "mistyped" the owner's wrong secret is checked at once or after the one wait it
is told, and the right one after it is accepted at once or after the one wait it is told, while
the strangers go on. Prints one line per flood and "ok", else the failed check.
"""
import concurrent.futures
import functools
import glob
import http.client
import http.cookiejar
import json
import os
import re
import sys
import threading
import time
import urllib.error
import urllib.parse
import urllib.request

config = json.load(open(sys.argv[1]))
base = config["base"]
script = config["script"]
cap = int(config["cap"])
net_max = int(config["net_max"])
owner_address = "127.0.0.200"


def check(cond, what, detail=""):
    if not cond:
        print("FAILED:", script, what, str(detail)[:3000])
        sys.exit(1)


class NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, req, fp, code, msg, headers, newurl):
        return None


class FromAddress(urllib.request.HTTPHandler):
    """Connects from the given loopback address."""

    def __init__(self, source):
        super().__init__()
        self.source = source

    def http_open(self, req):
        return self.do_open(functools.partial(http.client.HTTPConnection, source_address=(self.source, 0)), req)


def session(source):
    return urllib.request.build_opener(NoRedirect, urllib.request.HTTPCookieProcessor(http.cookiejar.CookieJar()),
                                       FromAddress(source))


def request(opener, path, data=None):
    body = urllib.parse.urlencode(data).encode() if data is not None else None
    try:
        with opener.open(urllib.request.Request(base + path, body), timeout=120) as r:
            return r.status, r.read().decode("utf-8", "replace"), r.headers
    except urllib.error.HTTPError as e:
        return e.code, e.read().decode("utf-8", "replace"), e.headers


def form_token(opener, page, field):
    status, html, _ = request(opener, page)
    m = re.search(r'name="%s" value="([0-9a-f]+)"' % field, html)
    check(status == 200 and m, "the form of " + page, html[:500])
    return m.group(1)


def waited(headers):
    return int(headers.get("Retry-After", "0") or 0)


# One try of a secret from an address: ("ok", 0), ("wrong", 0) or ("wait", seconds).
def attempt(source, login, secret):
    opener = session(source)
    page = config["page"]
    if script == "admin":
        tok = form_token(opener, page, "zv_csrf")
        status, html, h = request(opener, page, {"zv_csrf": tok, "zv_action": "login", "login": login, "password": secret})
        if status == 303:
            return "ok", 0
        if status == 429 and "Too many failed attempts, please try again in %d seconds." % waited(h) in html:
            return "wait", waited(h)
        check(status == 403 and "Wrong login or password." in html, "a back-office answer", (status, html[:500]))
        return "wrong", 0
    if script == "blog":
        fields = {"name": login, "email": secret, "url": "", "text": "Moderated.", config["hi_name"]: config["hi_value"]}
        status, text, h = request(opener, page, fields)
        answer = json.loads(text)
        if status == 200 and answer.get("ok"):
            return "ok", 0
        if status == 429:
            check(answer.get("wait") == waited(h) > 0, "a wait in the answer and its header", (answer, dict(h)))
            return "wait", waited(h)
        check(status == 403 and not answer.get("ok"), "a moderation answer", (status, text))
        return "wrong", 0
    if script == "account":
        tok = form_token(opener, page, "acc_csrf")
        status, html, h = request(opener, page, {"acc_csrf": tok, "acc_action": "login", "account_login": login,
                                                 "account_password": secret})
        if status == 303:
            return "ok", 0
        m = re.search(r'id="zv-acc-notice">([^<]*)<', html)
        check(status == 200 and m, "an accounts page answer", (status, html[:500]))
        if waited(h):
            check(m.group(1).endswith("(%d s)" % waited(h)), "the wait in the notice", m.group(1))
            return "wait", waited(h)
        return "wrong", 0
    if script == "so":
        status, html, h = request(opener, page + "?" + urllib.parse.urlencode({"oid": login, "c": secret}))
        if status == 200 and 'id="so-status"' in html:
            return "ok", 0
        if status == 429 and 'id="so-wait"' in html:
            return "wait", waited(h)
        check(status == 404 and 'id="so-error"' in html, "an order status answer", (status, html[:500]))
        return "wrong", 0
    if script == "withdrawal":
        status, html, h = request(opener, page, {"oid": login, "email": secret, "name": "Ann"})
        # The order found: withdrawn now, or already.
        if status in (200, 409) and ('id="wd-done"' in html or "already been withdrawn" in html):
            return "ok", 0
        if status == 429 and "please try again in %d seconds" % waited(h) in html:
            return "wait", waited(h)
        check(status == 404 and "No order with this number" in html, "a withdrawal answer", (status, html[:500]))
        return "wrong", 0
    if script == "download":
        query = {"o": login, "f": config["file"], "i": config["issued"], "t": secret}
        status, body, h = request(opener, page + "?" + urllib.parse.urlencode(query))
        if status == 200:
            check(body == config["content"], "the file delivered", body[:200])
            return "ok", 0
        if status == 429 and 'id="dl-wait"' in body:
            return "wait", waited(h)
        check(status == 403 and "Error code 3" in body, "a download answer", (status, body[:500]))
        return "wrong", 0
    if script == "protect":
        status, html, h = request(opener, page, {"zv_login": login, "zv_password": secret})
        if status == 200 and "TOPSECRET" in html:
            return "ok", 0
        if status == 429 and 'id="zvpw-wait"' in html:
            return "wait", waited(h)
        check(status == 200 and 'id="zvpw-error"' in html, "a protected page answer", (status, html[:500]))
        return "wrong", 0
    check(False, "a known script", script)


def wrong_secret(i):
    if script in ("so", "download"):
        return "%064x" % (i + 1)
    if script == "withdrawal":
        return "guess%d@example.com" % i
    return config["secret"] + "-wrong-%d" % i


def other_login(i):
    if script in ("so", "withdrawal", "download"):
        return "20260101-%06d-ABCD" % i
    if script == "account":
        return config.get("many_prefix", "") + "user%d@example.com" % i
    if script == "blog":
        return config["login"]
    return "user%d" % i


def flood_tries(kind):
    if kind == "one":
        return [("127.0.0.%d" % (2 + i % 40), config["login"], wrong_secret(i)) for i in range(120)]
    if kind == "many":
        return [("127.0.0.%d" % (2 + i % 40), other_login(i), wrong_secret(i)) for i in range(200)]
    if kind == "two":
        return [("127.0.0.%d" % (2 + i % 2), config["login"], wrong_secret(i)) for i in range(12)]
    check(False, "a known flood", kind)


# How many waits of a counter past its free tries can run out within the seconds given.
def waits_within(seconds):
    total, count, pause = 0, 0, 1
    while total + min(pause, cap) <= seconds + 1:
        total += min(pause, cap)
        count += 1
        pause *= 2
    return count + 1


def clear_counters():
    for folder in config["clear"]:
        for f in glob.glob(os.path.join(folder, "**", "tries-*.json"), recursive=True):
            os.remove(f)


def run(tries):
    def one(t):
        outcome, wait = attempt(*t)
        return t[0], t[1], outcome, wait, time.time()

    with concurrent.futures.ThreadPoolExecutor(max_workers=40) as pool:
        return list(pool.map(one, tries))


# The owner mistypes once while strangers keep trying the login from addresses of their own,
# then types the right secret: each is let through at once or after the one wait told.
def mistyped():
    clear_counters()
    done = threading.Event()
    strangers = []

    def stranger(i):
        n = 0
        while not done.is_set():
            strangers.append(attempt("127.0.0.%d" % (100 + i), config["login"], wrong_secret(5000 + i * 100 + n))[0])
            n += 1
            time.sleep(0.2)

    threads = [threading.Thread(target=stranger, args=(i,)) for i in range(30)]
    for t in threads:
        t.start()
    try:
        time.sleep(1.5)
        owner = "127.0.0.201"
        waits = []
        for secret, expected in ((wrong_secret(9999), "wrong"), (config["secret"], "ok")):
            outcome, wait = attempt(owner, config["login"], secret)
            if outcome == "wait":
                check(0 < wait <= cap, "the owner's wait within the cap", wait)
                waits.append(wait)
                time.sleep(wait + 0.2)
                outcome, wait = attempt(owner, config["login"], secret)
            check(outcome == expected, "the owner's try let through after the wait told",
                  (secret == config["secret"], waits, outcome, wait))
    finally:
        done.set()
        for t in threads:
            t.join()
    check("ok" not in strangers, "no wrong secret accepted meanwhile", strangers.count("ok"))
    check(strangers.count("wait") > 0, "the strangers slowed", len(strangers))
    print("mistyped strangers", len(strangers), "checked", strangers.count("wrong"), "owner waited", waits)


for kind in config["floods"]:
    if kind == "mistyped":
        mistyped()
        continue
    clear_counters()
    tries = flood_tries(kind)
    started = time.time()
    answers = run(tries)
    ended = time.time()
    elapsed = ended - started
    addresses = sorted({a for a, _, _, _, _ in answers})
    checked = [a for a, _, outcome, _, _ in answers if outcome == "wrong"]
    check(not any(outcome == "ok" for _, _, outcome, _, _ in answers), "no wrong secret accepted",
          [x for x in answers if x[2] == "ok"])
    turns = 0
    for a in addresses:
        check(checked.count(a) <= net_max, "an address's tries within its limit", (kind, a, checked.count(a)))
        told = set()
        for _, _, outcome, wait, at in [x for x in answers if x[0] == a]:
            if outcome == "wait":
                check(0 < wait <= cap or (checked.count(a) >= net_max and wait <= 900), "a wait within the cap",
                      (kind, a, wait))
                # The turn told, by the second it ends (answers of one turn name the same end,
                # give or take the second they fall in: counted twice then, which only widens
                # the bound).
                if at + wait <= ended + 1:
                    told.add(round(at + wait))
        turns += len(told)
    free = config["free_login"] if kind != "many" or config["single"] else config["free_all"]
    bound = free + len(addresses) + turns + waits_within(elapsed)
    check(len(checked) <= bound, "the flood's checked tries within the limits", (kind, len(checked), bound, elapsed))

    # The owner: accepted at once, or after the wait told, while the flood goes on trying.
    outcome, wait = attempt(owner_address, config["login"], config["secret"])
    told = wait
    if outcome == "wait":
        check(0 < wait <= cap, "the owner's wait within the cap", wait)
        stop = time.time() + wait
        more = []

        def keep_trying(a, i):
            n = 0
            while time.time() < stop:
                more.append(attempt(a, tries[i][1], wrong_secret(1000 + i * 100 + n))[0])
                n += 1
                time.sleep(0.3)

        threads = [threading.Thread(target=keep_trying, args=(a, addresses.index(a))) for a in addresses[:10]]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        time.sleep(max(0, stop - time.time()) + 0.2)
        outcome, wait = attempt(owner_address, config["login"], config["secret"])
        check(not any(o == "ok" for o in more), "no wrong secret accepted meanwhile", more)
    check(outcome == "ok", "the owner's right secret accepted after the wait told", (kind, told, outcome, wait))
    print(kind, "tries", len(tries), "checked", len(checked), "bound", bound, "owner waited", told)
print("ok")
