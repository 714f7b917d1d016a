"""Visitors of a published site's polls, forms and mailing list, against php -S on loopback.

Usage: services_flow.py BASE_URL MAILDIR OUTDIR NRC_OF_FORM_F12 RECIPIENT LOGIN PASSWORD SERVICE_KEY SITE_UID
  RECEIPT_SUBJECT RECEIPT_TEXT
Hostile visitors too: repeated votes, form floods with a receipt to a chosen address, replayed
form passes, mailing-list floods and codes made with the site's public uid.
Exits 0 when every step answered as expected, else prints the failed step and exits 1.
"""
import email
import email.policy
import glob
import hashlib
import hmac
import http.cookiejar
import json
import os
import re
import sys
import time
import urllib.error
import urllib.parse
import urllib.request

import bo_client

base, maildir, outdir, good_nrc, recipient, login, password, service_key, site_uid, receipt_subject, receipt_text = sys.argv[1:12]


class NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, req, fp, code, msg, headers, newurl):
        return None


jar = http.cookiejar.CookieJar()
opener = urllib.request.build_opener(NoRedirect, urllib.request.HTTPCookieProcessor(jar))


def request(path, data=None, headers=None, via=None):
    body = urllib.parse.urlencode(data).encode() if isinstance(data, dict) else data
    req = urllib.request.Request(base + path, body, headers or {})
    try:
        with (via or opener).open(req, timeout=20) as r:
            return r.status, r.read().decode("utf-8"), r.headers
    except urllib.error.HTTPError as e:
        return e.code, e.read().decode("utf-8"), e.headers


def check(cond, what, detail=""):
    if not cond:
        print("FAILED:", what, detail)
        sys.exit(1)


def multipart(fields, files):
    boundary = "----zvflow" + hashlib.md5(str(time.time()).encode()).hexdigest()
    out = b""
    for name, value in fields:
        out += ("--%s\r\nContent-Disposition: form-data; name=\"%s\"\r\n\r\n%s\r\n" % (boundary, name, value)).encode()
    for name, filename, content in files:
        out += ("--%s\r\nContent-Disposition: form-data; name=\"%s\"; filename=\"%s\"\r\n"
                "Content-Type: application/octet-stream\r\n\r\n" % (boundary, name, filename)).encode() + content + b"\r\n"
    out += ("--%s--\r\n" % boundary).encode()
    return out, {"Content-Type": "multipart/form-data; boundary=" + boundary}


seen_mails = set()


def next_mail():
    deadline = time.time() + 10
    while time.time() < deadline:
        for f in sorted(glob.glob(os.path.join(maildir, "new", "*"))):
            if f not in seen_mails:
                seen_mails.add(f)
                with open(f, "rb") as h:
                    return email.message_from_binary_file(h, policy=email.policy.default)
        time.sleep(0.2)
    check(False, "a mail reached the sink")


def no_new_mail():
    time.sleep(0.5)
    return all(f in seen_mails for f in glob.glob(os.path.join(maildir, "new", "*")))


# --- polls ---
status, text, _ = request("_iserv/poll/poll.php?uid=1")
check(status == 200 and json.loads(text)["total"] == 0, "results before any vote", text)
status, text, _ = request("_iserv/poll/poll.php", {"uid": "1", "poll": "2", "vote": "1"})
answer = json.loads(text)
check(status == 200 and answer["ok"] and answer["total"] == 1, "vote counted", text)
check([o["votes"] for o in answer["opts"]] == [0, 1], "vote for the second choice", text)
status, text, _ = request("_iserv/poll/poll.php", {"uid": "1", "poll": "1", "vote": "1"})
answer = json.loads(text)
check(status == 409 and not answer["ok"] and answer["results"]["total"] == 1, "a second vote of the visitor refused", text)
# The same address without the cookie, a hundred times: no vote counted.
for i in range(100):
    status, text, _ = request("_iserv/poll/poll.php", {"uid": "1", "poll": "1", "vote": "1"},
                              via=urllib.request.build_opener(NoRedirect))
    check(status == 409, "a vote from the same address refused", (i, status, text))
for bad in ({"uid": "1", "poll": "9", "vote": "1"}, {"uid": "../x", "poll": "1", "vote": "1"},
            {"uid": "3", "poll": "1", "vote": "1"}, {"uid": "1", "poll": "1", "vote": "0"}):
    status, text, _ = request("_iserv/poll/poll.php", bad)
    check(status in (400, 404) and not json.loads(text)["ok"], "vote refused", bad)
status, text, _ = request("_iserv/poll/poll.php?uid=1")
answer = json.loads(text)
check(answer["total"] == 1 and [o["votes"] for o in answer["opts"]] == [0, 1], "one vote counted", text)
check([f for f in os.listdir(os.path.join(outdir, "_iserv/poll/data")) if f.endswith(".txt")] == ["1.txt"],
      "only the known poll has a data file", os.listdir(os.path.join(outdir, "_iserv/poll/data")))

# --- forms to e-mail ---
form = [("f2mlang", "en"), ("f2msitelang", "en"), ("f2memailc", recipient.translate(str.maketrans(
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", "nopqrstuvwxyzabcdefghijklmNOPQRSTUVWXYZABCDEFGHIJKLM"))),
        ("f2memailc_exp", "visitor@example.org"), ("f2msubj", "Contact\r\nBcc: evil@example.org"),
        ("f2murl", "/thanks.html"), ("f2muploadmode", "1"), ("f2mauthext", ".txt|.pdf"), ("f2muploadmax", "2"),
        ("Your_name", "Ann"), ("Message", "Hello $x {$y}")]
files = [("attachment[]", "../../evil name.txt", b"attached text")]

def page_pass(published=None):
    """The pass a page view of form F12 gets for its published value."""
    status, text, hdrs = request("_iserv/form2mail/form2mail.php?nrc=" + urllib.parse.quote(published or good_nrc))
    answer = json.loads(text)
    check(status == 200 and answer["ok"] and answer["nrc"].startswith("F12:"), "a pass for the page view", text)
    check("no-store" in hdrs.get("Cache-Control", ""), "the pass is not cached", hdrs.get("Cache-Control"))
    return answer["nrc"]


for what, value in (("forged value", "F12:" + "0" * 64), ("value of another form", good_nrc.replace("F12:", "F13:"))):
    status, text, _ = request("_iserv/form2mail/form2mail.php?nrc=" + urllib.parse.quote(value))
    check(status == 403 and not json.loads(text)["ok"], "no pass for a " + what, (status, text))
good_pass = page_pass()
uid_, when, nonce, code = good_pass.split(":")
for what, value in (("published value", good_nrc), ("forged pass", "F12:%s:%s:%s" % (when, nonce, "0" * 64)),
                    ("pass of another form", "F13:%s:%s:%s" % (when, nonce, code)),
                    ("expired pass", "F12:%d:%s:%s" % (int(when) - 7201, nonce, hmac.new(
                        service_key.encode(), ("form pass\nF12\n%d\n%s" % (int(when) - 7201, nonce)).encode(),
                        hashlib.sha256).hexdigest())),
                    ("post without pass or captcha answer", "")):
    body, headers = multipart(form + [("isrv-nrc", value)], files)
    status, text, _ = request("_iserv/form2mail/form2mail.php", body, headers)
    check(status == 403, what + " refused", (status, text[:200]))
check(no_new_mail(), "nothing sent for refused forms")

body, headers = multipart(form + [("isrv-nrc", good_pass)], files)
status, text, hdrs = request("_iserv/form2mail/form2mail.php", body, headers)
check(status == 303 and hdrs["Location"] == "/thanks.html", "form sent and back to the page", (status, text[:300]))
mails = {m["To"]: m for m in (next_mail(), next_mail())}
check(sorted(mails) == [recipient, "visitor@example.org"], "the mail and the visitor's receipt", sorted(mails))
receipt = mails["visitor@example.org"]
receipt_body = receipt.get_body(("plain",)).get_content()
check(not [p for p in receipt.walk() if p.get_filename()] and receipt_body.strip() == receipt_text
      and receipt["Subject"] == receipt_subject and receipt["Reply-To"] is None,
      "the receipt is the site's acknowledgement only", str(receipt)[:500])
body, headers = multipart(form + [("isrv-nrc", good_pass)], files)
status, text, _ = request("_iserv/form2mail/form2mail.php", body, headers)
check(status == 403, "a pass is good for one post", (status, text[:200]))
mail = mails[recipient]
check(mail["To"] == recipient, "mail to the site's address", mail["To"])
check(mail["Reply-To"] == "visitor@example.org", "visitor as Reply-To", mail["Reply-To"])
check(mail["Bcc"] is None and "\n" not in mail["Subject"], "no injected header", str(mail)[:500])
parts = [p for p in mail.walk() if p.get_filename()]
check(len(parts) == 1 and parts[0].get_content() in (b"attached text", "attached text"), "attachment carried",
      [p.get_filename() for p in parts])
check("/" not in parts[0].get_filename() and ".." not in parts[0].get_filename(), "attachment name made safe",
      parts[0].get_filename())
text_part = mail.get_body(("plain",)).get_content()
check("Your name: Ann" in text_part and "Hello $x {$y}" in text_part, "fields in the body", text_part)

for what, fields, fl, expected in (
        ("recipient not of the site", [f for f in form if f[0] != "f2memailc"] + [("f2memail", "other@example.net")], files, 403),
        ("file type not accepted", form, [("attachment[]", "run.php", b"<?php")], 400),
        ("script refused though the form lists it", [f for f in form if f[0] != "f2mauthext"] +
         [("f2mauthext", ".php|.phtml|.txt")], [("attachment[]", "run.phtml", b"<?php")], 400),
        ("too many files", form, files * 3, 400)):
    body, headers = multipart(fields + [("isrv-nrc", page_pass())], fl)
    status, text, _ = request("_iserv/form2mail/form2mail.php", body, headers)
    check(status == expected, what, (status, text[:200]))
body, headers = multipart([f for f in form if f[0] not in ("f2murl", "f2memailc_exp")] +
                          [("f2murl", "https://evil.example/"), ("f2memailc_exp", "x@example.org\r\nBcc: y@example.org"),
                           ("isrv-nrc", page_pass())], [])
status, text, hdrs = request("_iserv/form2mail/form2mail.php", body, headers)
check(status == 200 and "evil" not in (hdrs.get("Location") or ""), "no return to another site", (status, hdrs.get("Location")))
mail = next_mail()
check(mail["To"] == recipient and mail["Reply-To"] is None, "an invalid visitor address is no Reply-To", str(mail)[:400])
check(no_new_mail(), "refused forms sent nothing")

# A flood of forms asking for a receipt to one chosen address: the visitor address and the
# receipt address each get a few mails of the window, then the form is refused.
victim = [("f2memailc_exp", "victim@example.net"), ("Message", "Buy now at http://spam.example/")]
answers = []
for i in range(20):
    body, headers = multipart([f for f in form if f[0] not in ("f2memailc_exp", "Message")] + victim +
                              [("isrv-nrc", page_pass())], [])
    status, text, _ = request("_iserv/form2mail/form2mail.php", body, headers)
    answers.append(status)
    check(status in (303, 429), "a flooding post sent or refused", (status, text[:200]))
flood = []
while not no_new_mail():
    flood.append(next_mail())
time.sleep(1)
while not no_new_mail():
    flood.append(next_mail())
receipts = [m for m in flood if m["To"] == "victim@example.net"]
check(answers.count(429) >= 10 and len(flood) == answers.count(303) + len(receipts), "the flood is cut", answers)
check(0 < len(receipts) <= 5, "a few receipts to the chosen address only", len(receipts))
check(all("spam.example" not in m.get_body(("plain",)).get_content() for m in receipts), "no visitor text in receipts")

# --- mailing list ---
data = os.path.join(outdir, "_iserv/mailinglist/data")


def requests_made():
    found = bo_client.private_dir(data)
    return sorted(f for f in os.listdir(found) if f.endswith((".sub", ".unsub"))) if os.path.isdir(found) else []


def ask(action, address):
    status, text, hdrs = request("_iserv/mailinglist/mailinglist.php", {"mlconfaction": action, "mlemail": address})
    check(status == 303, "request answered by a redirect", (status, text[:200]))
    return hdrs["Location"]


def follow(link):
    path = link[link.index("_iserv/"):]
    status, text, hdrs = request(path)
    check(status == 303, "confirmation answered by a redirect", (status, text[:200]))
    return hdrs["Location"]


def link_of(mail):
    m = re.search(r"https?://\S+mlconfirm\.php\?\S+", mail.get_body(("plain",)).get_content())
    check(m, "confirmation link in the mail", mail.get_body(("plain",)).get_content())
    return m.group(0)


ok_url = ask("sub", "Reader@Example.com")
check(ok_url.startswith("../../_message.html?"), "sent to the message page", ok_url)
mail = next_mail()
check(mail["To"] == "reader@example.com", "confirmation mail to the address", mail["To"])
link = link_of(mail)
check(requests_made() == [], "nothing recorded before the confirmation", requests_made())
tampered = link.replace("e=reader", "e=other")
follow(tampered)
check(requests_made() == [], "a tampered link records nothing", requests_made())
follow(link.replace("a=sub", "a=unsub"))
check(requests_made() == [], "a link of another action records nothing", requests_made())
follow(link)
check(requests_made() == ["reader@example.com.sub"], "subscription recorded", requests_made())
ask("unsub", "reader@example.com")
follow(link_of(next_mail()))
check(requests_made() == ["reader@example.com.unsub"], "unsubscription replaces the subscription", requests_made())

for bad in ("../x@example.com", "a@example.com\nb@example.com", "x/y@example.com", "a..b@example.com", "nobody"):
    ko = ask("sub", bad)
    check(ko != ok_url, "bad address sent to the error page", bad)
check(no_new_mail(), "no mail for bad addresses")
def code_of(key, action, address):
    return hmac.new(key.encode(), ("mailinglist\n%s\n%s\n%s" % (site_uid, action, address)).encode(), hashlib.sha256).hexdigest()


check(link.endswith("&c=" + code_of(service_key, "sub", "reader@example.com")), "the code is made with the site's secret", link)
for bad in ("../x@example.com", "a%0Ab@example.com", "..%2F..%2Fx@example.com"):
    follow("_iserv/mailinglist/mlconfirm.php?a=sub&e=" + bad + "&c=" + code_of(service_key, "sub", urllib.parse.unquote(bad)))
check(requests_made() == ["reader@example.com.unsub"], "bad addresses create nothing", requests_made())
# Codes made with what the pages show (the site's uid) are worth nothing.
for key in (site_uid, site_uid.lower()):
    follow("_iserv/mailinglist/mlconfirm.php?a=sub&e=other@example.com&c=" + code_of(key, "sub", "other@example.com"))
    follow("_iserv/mailinglist/mlconfirm.php?a=sub&e=other@example.com&c=" +
           hmac.new(key.encode(), b"sub\nother@example.com", hashlib.sha256).hexdigest())
check(requests_made() == ["reader@example.com.unsub"], "a code under the uid records nothing", requests_made())

# One request, one mail, but only a few for one address.
answers = [ask("sub", "flooded@example.com") for i in range(8)]
mails = []
while not no_new_mail():
    mails.append(next_mail())
check(len(mails) == 5 and all(m["To"] == "flooded@example.com" for m in mails), "five confirmations to one address", len(mails))
check(answers[:5] == [ok_url] * 5 and all(a != ok_url for a in answers[5:]), "then the error page", answers)
check(not os.path.exists(os.path.join(outdir, "_iserv/mailinglist/x@example.com.sub")), "nothing outside the data folder")

status, text, hdrs = request("_iserv/mailinglist/unsubscribe.php?lang=../")
check(hdrs["Location"].startswith("../../_message.html?"), "unsubscribe with a bad language", hdrs["Location"])
# --- the polls' back office: the votes, reset by the administrator only ---
status, page, _ = request("_iserv/poll/bo.php")
check(status == 200 and 'name="password"' in page, "poll back office asks for the login", page[:300])
token = re.search(r'name="zv_csrf" value="([^"]+)"', page).group(1)
status, page, _ = request("_iserv/poll/bo.php", {"zv_csrf": token, "zv_action": "login", "login": login, "password": password})
check(status == 303, "administrator logged in", (status, page[:300]))
status, page, _ = request("_iserv/poll/bo.php")
check(status == 200 and page.count('class="poll-opt"') == 2 and "<td>1</td>" in page, "votes shown", page[:800])
token = re.search(r'name="zv_csrf" value="([^"]+)"', page).group(1)
status, page, _ = request("_iserv/poll/bo.php", {"zv_csrf": "forged", "zv_action": "reset", "uid": "1"})
check(status == 403, "reset without the token refused", status)
status, page, _ = request("_iserv/poll/bo.php", {"zv_csrf": token, "zv_action": "reset", "uid": "1"})
check(status == 200 and 'id="zv-notice"' in page, "votes reset", page[:300])
status, text, _ = request("_iserv/poll/poll.php?uid=1")
check(json.loads(text)["total"] == 0, "no vote left", text)
print("ok")
