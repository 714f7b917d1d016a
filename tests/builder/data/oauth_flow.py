"""The SMTP OAuth2 pages of a published site against php -S and the stand-in provider.

Usage:
  oauth_flow.py token BASE_URL OUTDIR CLIENT_ID CLIENT_SECRET REFRESH_TOKEN
    The token page: its form, the start towards the provider's consent, an answer with an
    altered state refused, the right answer showing the refresh token once, and no file
    written under OUTDIR meanwhile.
  oauth_flow.py form BASE_URL MAILDIR RECIPIENT STATUS [LOGIN]
    Sends a form to e-mail to RECIPIENT and expects the answer STATUS; with LOGIN, a mail that
    the SMTP server took from that login, else no new mail.
  oauth_flow.py probe BASE_URL USER
    Prints what the site's mail sender answers for a mail with the named account.
  oauth_flow.py get URL
    Prints the body of the page at URL.
Exits 0 and prints "ok" when every step answered as expected, else prints the failed step and
exits 1.
"""
import email
import email.policy
import glob
import http.cookiejar
import os
import sys
import time
import urllib.error
import urllib.parse
import urllib.request

PAGE = "_iserv/sendmail/PHPMailer/get_oauth_token.php"


class NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, req, fp, code, msg, headers, newurl):
        return None


jar = http.cookiejar.CookieJar()
opener = urllib.request.build_opener(NoRedirect, urllib.request.HTTPCookieProcessor(jar))


def request(url, data=None, headers=None):
    body = urllib.parse.urlencode(data).encode() if isinstance(data, dict) else data
    try:
        with opener.open(urllib.request.Request(url, body, headers or {}), timeout=30) as r:
            return r.status, r.read().decode("utf-8"), r.headers
    except urllib.error.HTTPError as e:
        return e.code, e.read().decode("utf-8"), e.headers


def check(cond, what, detail=""):
    if not cond:
        print("FAILED:", what, detail)
        sys.exit(1)


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(d, f), folder) for d, _, fs in os.walk(folder) for f in fs)


def token_flow(base, outdir, client_id, client_secret, refresh_token):
    before = files_under(outdir)
    page = base + PAGE
    status, text, headers = request(page + "?p=google&id=" + urllib.parse.quote(client_id))
    check(status == 200 and 'value="Google" id="providerGoogle"' in text and 'id="providerYahoo"' in text,
          "the form with its providers", (status, text[:400]))
    check('<code id="redirectUrl">' + page + "</code>" in text, "the redirect address shown", text[:800])
    check('value="' + client_id + '"' in text and "checked" in text, "the client id and the provider prefilled", text[:800])
    check("no-store" in headers.get("Cache-Control", ""), "the page is not cached", headers.get("Cache-Control"))

    def start():
        status, text, headers = request(page, {"provider": "Google", "client_id": client_id, "client_secret": client_secret})
        check(status == 303, "the start leads to the provider", (status, text[:300]))
        consent = headers["Location"]
        query = dict(urllib.parse.parse_qsl(urllib.parse.urlsplit(consent).query))
        check(query.get("client_id") == client_id and query.get("redirect_uri") == page and query.get("response_type") == "code"
              and len(query.get("state", "")) >= 32 and query.get("scope") == "https://mail.google.com/"
              and query.get("access_type") == "offline" and query.get("prompt") == "consent",
              "the consent request", consent)
        check(client_secret not in consent, "no secret in the consent address", consent)
        check(all(client_secret not in (c.value or "") for c in jar), "the request cookie holds no clear secret",
              [c.value for c in jar])
        status, _, headers = request(consent)
        check(status == 302 and headers["Location"].startswith(page + "?"), "the provider answers to the page",
              (status, headers.get("Location")))
        return headers["Location"]

    # An answer whose state was altered is refused, and its request is spent.
    answer = start()
    parts = urllib.parse.urlsplit(answer)
    query = dict(urllib.parse.parse_qsl(parts.query))
    altered = dict(query, state=query["state"][:-1] + ("0" if query["state"][-1] != "0" else "1"))
    status, text, _ = request(page + "?" + urllib.parse.urlencode(altered))
    check(status == 400 and "state value" in text and refresh_token not in text, "an altered state refused", (status, text[:400]))
    status, text, _ = request(answer)
    check(status == 400 and refresh_token not in text, "a spent request refused", (status, text[:400]))

    # The right answer shows the refresh token, once.
    answer = start()
    status, text, headers = request(answer)
    check(status == 200 and text.count(refresh_token) == 1 and 'id="refreshToken"' in text,
          "the refresh token shown", (status, text[:600]))
    check("no-store" in headers.get("Cache-Control", ""), "the token page is not cached", headers.get("Cache-Control"))
    check(client_secret not in text, "the secret not shown", text[:600])
    status, text, _ = request(answer)
    check(status == 400 and refresh_token not in text, "the token shown only once", (status, text[:400]))

    # Opened over plain http from another computer's view (the page's host is not this one), the
    # page says it must be opened over https before it asks for a secret, and takes none; behind
    # a proxy that speaks https to the visitor, it asks.
    outside = {"Host": "www.example.com"}
    secured = "https://www.example.com/" + PAGE
    status, text, _ = request(page, headers=outside)
    check(status == 200 and 'id="httpsRequired"' in text and '<a href="' + secured + '">' in text
          and 'name="client_secret"' not in text and 'value="Google" id="providerGoogle"' in text,
          "the https notice instead of the form", (status, text[:800]))
    check(text.index('id="httpsRequired"') < text.index('id="providerGoogle"'), "the notice first", text[:800])
    status, text, headers = request(page, {"provider": "Google", "client_id": client_id, "client_secret": client_secret},
                                    headers=outside)
    check(status == 403 and "Location" not in headers and 'id="httpsRequired"' in text and client_secret not in text,
          "a secret over plain http refused", (status, text[:400]))
    status, text, _ = request(page, headers=dict(outside, **{"X-Forwarded-Proto": "https"}))
    check(status == 200 and 'name="client_secret"' in text and 'id="httpsRequired"' not in text
          and '<code id="redirectUrl">' + secured + "</code>" in text, "the form over https", (status, text[:800]))

    # A start without its secret goes nowhere.
    status, text, headers = request(page, {"provider": "Google", "client_id": client_id, "client_secret": " "})
    check(status == 400 and "Location" not in headers, "a start without secret refused", (status, text[:300]))
    check(files_under(outdir) == before, "nothing stored on the host",
          sorted(set(files_under(outdir)) ^ set(before)))


def form_flow(base, maildir, recipient, expected_status, login):
    seen = set(glob.glob(os.path.join(maildir, "new", "*")))
    rot13 = recipient.translate(str.maketrans("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                              "nopqrstuvwxyzabcdefghijklmNOPQRSTUVWXYZABCDEFGHIJKLM"))
    status, text, _ = request(base + "_iserv/form2mail/form2mail.php",
                              {"f2mlang": "en", "f2msitelang": "en", "f2memailc": rot13, "f2msubj": "Contact",
                               "f2murl": "/thanks.html", "Your_name": "Ann", "Message": "Sent through the account"})
    check(status == int(expected_status), "the form's answer", (status, text[:300]))
    deadline = time.time() + (10 if login else 1.5)
    new = []
    while time.time() < deadline and not new:
        new = [f for f in glob.glob(os.path.join(maildir, "new", "*")) if f not in seen]
        time.sleep(0.2)
    if not login:
        check(not new, "no mail sent", new)
        return
    check(len(new) == 1, "one mail arrived", new)
    with open(new[0], "rb") as h:
        mail = email.message_from_binary_file(h, policy=email.policy.default)
    check(mail["X-Login"] == login and mail["To"] == recipient, "the mail of the account's login",
          (mail["X-Login"], mail["To"]))
    check("Sent through the account" in mail.get_body(("plain",)).get_content(), "the form's text", str(mail)[:400])


def main():
    mode, base = sys.argv[1], sys.argv[2]
    if mode == "token":
        token_flow(base, *sys.argv[3:7])
    elif mode == "form":
        form_flow(base, sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6] if len(sys.argv) > 6 else "")
    elif mode == "get":
        status, text, _ = request(base)
        print(text)
        return
    elif mode == "probe":
        status, text, _ = request(base + "probe.php?u=" + urllib.parse.quote(sys.argv[3]))
        print(text)
        return
    print("ok")


main()
