"""The administrator's browser in the back-office flows: sessions with their own cookies that
do not follow redirections, requests against the published site, the checks that end a flow,
and the session token a back-office page carries. Set `base` (the site's address) first."""
import http.cookiejar
import os
import re
import sys
import urllib.error
import urllib.parse
import urllib.request

base = ""


class NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, req, fp, code, msg, headers, newurl):
        return None


def private_dir(data):
    """The private folder the service scripts keep in a data folder ("p" and 31 hexadecimal
    digits); "<data>/none" while there is none."""
    for name in sorted(os.listdir(data)) if os.path.isdir(data) else []:
        if re.fullmatch(r"p[0-9a-f]{31}", name) and os.path.isdir(os.path.join(data, name)):
            return os.path.join(data, name)
    return os.path.join(data, "none")


def new_session():
    return urllib.request.build_opener(NoRedirect, urllib.request.HTTPCookieProcessor(http.cookiejar.CookieJar()))


def request(opener, path, data=None):
    body = urllib.parse.urlencode(data).encode() if data is not None else None
    req = urllib.request.Request(base + path, body)
    try:
        with opener.open(req, timeout=30) as r:
            return r.status, r.read().decode("utf-8-sig"), r.headers
    except urllib.error.HTTPError as e:
        return e.code, e.read().decode("utf-8-sig"), e.headers


def check(cond, what, detail=""):
    if not cond:
        print("FAILED:", what, str(detail)[:3000])
        sys.exit(1)


def token(html):
    m = re.search(r'name="zv_csrf" value="([0-9a-f]+)"', html)
    check(m, "a page carries the session token", html)
    return m.group(1)
