"""Visitor and administrator of a published site's comments, against php -S on loopback.

Usage: blog_flow.py BASE_URL MAILDIR HI_NAME HI_VALUE LOGIN PASSWORD
Exits 0 when every step answered as expected, else prints the failed step and exits 1.
"""
import glob
import http.cookiejar
import json
import os
import re
import sys
import time
import urllib.error
import urllib.parse
import urllib.request

base, maildir, hi_name, hi_value, login, password = sys.argv[1:7]
jar = http.cookiejar.CookieJar()
opener = urllib.request.build_opener(urllib.request.HTTPCookieProcessor(jar))


def request(path, data=None):
    body = urllib.parse.urlencode(data).encode() if data is not None else None
    try:
        with opener.open(base + path, body, timeout=20) as r:
            return r.status, r.read().decode("utf-8")
    except urllib.error.HTTPError as e:
        return e.code, e.read().decode("utf-8")


def check(cond, what, detail=""):
    if not cond:
        print("FAILED:", what, detail)
        sys.exit(1)


def comments(paraid):
    status, text = request("_iserv/blog/blog_addcom.php?list=1&paraid=" + paraid)
    check(status == 200, "list status", status)
    return re.findall(r"<comment>(.*?)</comment>", text, re.S), text


def post(fields):
    status, text = request("_iserv/blog/blog_addcom.php?paraid=p1", fields)
    try:
        return status, json.loads(text)
    except ValueError:
        check(False, "post answer is JSON", text[:300])


visitor = {"name": "Ann <b>", "email": "ann@example.com", "url": "https://example.com/",
           "text": "Nice page & <script>alert(1)</script>", hi_name: hi_value,
           "page": "https://www.example.com/page.html"}

# A robot without the hidden value is refused and nothing is stored.
status, answer = post(dict(visitor, **{hi_name: ""}, name="Bot"))
check(not answer["ok"], "post without the hidden value refused", answer)
# A name with markup is refused.
status, answer = post(visitor)
check(not answer["ok"], "name with markup refused", answer)
visitor["name"] = "Ann"
# A header injection attempt in the address is refused.
status, answer = post(dict(visitor, email="ann@example.com\r\nBcc: x@example.org"))
check(not answer["ok"], "address with a line break refused", answer)

status, answer = post(visitor)
check(status == 200 and answer["ok"], "first post", answer)
status, answer = post(dict(visitor, text="second"))
check(status == 429 and not answer["ok"], "second post within the delay refused", answer)

items, xml = comments("p1")
check(len(items) == 1, "one comment listed", xml)
check("&lt;script&gt;" in xml and "<script>" not in xml, "comment text escaped", xml)
check("ann@example.com" not in xml, "list carries no e-mail address", xml)

# The notice reached the sink, addressed to the administrator, the visitor only as Reply-To.
deadline = time.time() + 10
mails = []
while time.time() < deadline and not mails:
    mails = glob.glob(os.path.join(maildir, "new", "*"))
    time.sleep(0.2)
check(len(mails) == 1, "one notice mail", mails)
mail = open(mails[0], encoding="utf-8", errors="replace").read()
check(re.search(r"^To: .*admin@example\.com", mail, re.M), "notice to the administrator", mail[:600])
check(re.search(r"^Reply-To: .*ann@example\.com", mail, re.M), "visitor as Reply-To", mail[:600])
check(not re.search(r"^Bcc:", mail, re.M), "no injected header", mail[:600])

# Posting in the administrator's name needs the password.
status, answer = post(dict(visitor, name=login, email="wrong", url="DEL1"))
check(status == 403 and not answer["ok"], "wrong administrator password refused", answer)
check(len(comments("p1")[0]) == 1, "nothing deleted by the wrong password")

# Back office: the login form, a wrong password, then the right one.
status, page = request("_iserv/blog/bo.php")
check(status == 200 and 'name="password"' in page and "Ann" not in page, "back office asks for the login", page[:300])
token = re.search(r'name="zv_csrf" value="([^"]+)"', page).group(1)
status, page = request("_iserv/blog/bo.php", {"zv_csrf": token, "zv_action": "login", "login": login, "password": "nope"})
check(status == 403 and "Ann" not in page, "wrong password refused by the back office", page[:300])
status, page = request("_iserv/blog/bo.php", {"zv_csrf": "forged", "zv_action": "login", "login": login, "password": password})
check("Ann" not in page, "login without the form's token refused", page[:300])
token = re.search(r'name="zv_csrf" value="([^"]+)"', page).group(1)
status, page = request("_iserv/blog/bo.php", {"zv_csrf": token, "zv_action": "login", "login": login, "password": password})
check(status == 200 and "Ann" in page and "ann@example.com" in page, "administrator sees the comments", page[:500])
check("<script>alert" not in page, "back office escapes comments", page)
token = re.search(r'name="zv_csrf" value="([^"]+)"', page).group(1)

# A delete without the session's token is refused; with it the comment goes.
status, page = request("_iserv/blog/bo.php", {"zv_csrf": "forged", "zv_action": "delete", "paraid": "p1", "idx": "1"})
check(status == 403, "delete without token refused", status)
check(len(comments("p1")[0]) == 1, "comment still there")
status, page = request("_iserv/blog/bo.php", {"zv_csrf": token, "zv_action": "delete", "paraid": "p1", "idx": "1"})
check(status == 200 and 'id="zv-notice"' in page, "delete answered", page[:300])
check(len(comments("p1")[0]) == 0, "comment deleted")

# The administrator posts in own name, then moderates through the posting page.
status, answer = post(dict(visitor, name=login, email=password, url="", text="From the owner"))
check(answer["ok"], "administrator posts", answer)
status, answer = post(dict(visitor, name=login, email=password, url="MOD1", text="Edited"))
check(answer["ok"] and "Edited" in comments("p1")[1], "MODn replaces the text", answer)
status, answer = post(dict(visitor, name=login, email=password, url="DEL7"))
check(not answer["ok"], "DELn with a bad index refused", answer)
status, answer = post(dict(visitor, name=login, email=password, url="DEL1"))
check(answer["ok"] and len(comments("p1")[0]) == 0, "DELn deletes", answer)

# The other pages of the back office know the session; pages of another site would not.
status, page = request("_iserv/common/settings.php")
check(status == 200 and "Writable" in page, "settings page for the administrator", page[:300])
print("ok")
