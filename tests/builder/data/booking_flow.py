"""A visitor books a time through a published site's booking service, against php -S on loopback.

Usage: booking_flow.py BASE_URL MAILDIR OUTDIR SITE_MAIL LOGIN PASSWORD SITE_URL
The service "b1" (30 minutes from 09:00 to 12:00 every day, 10 days ahead) is the page's only one.
Exits 0 when every step answered as expected, else prints the failed step and exits 1.
"""
import datetime
import email
import email.policy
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

import bo_client

base, maildir, outdir, site_mail, login, password, site_url = sys.argv[1:8]
jar = http.cookiejar.CookieJar()


class NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, req, fp, code, msg, headers, newurl):
        return None


opener = urllib.request.build_opener(NoRedirect, urllib.request.HTTPCookieProcessor(jar))


def request(path, data=None, headers=None):
    body = urllib.parse.urlencode(data).encode() if data is not None else None
    try:
        with opener.open(urllib.request.Request(base + path, body, headers or {}), timeout=20) as r:
            return r.status, r.read().decode("utf-8")
    except urllib.error.HTTPError as e:
        return e.code, e.read().decode("utf-8")


def check(cond, what, detail=""):
    if not cond:
        print("FAILED:", what, detail)
        sys.exit(1)


seen = set()


def next_mail():
    deadline = time.time() + 10
    while time.time() < deadline:
        for f in sorted(glob.glob(os.path.join(maildir, "new", "*"))):
            if f not in seen:
                seen.add(f)
                with open(f, "rb") as h:
                    return email.message_from_binary_file(h, policy=email.policy.default)
        time.sleep(0.2)
    check(False, "a mail reached the sink")


def no_new_mail():
    time.sleep(0.5)
    return all(f in seen for f in glob.glob(os.path.join(maildir, "new", "*")))


day = (datetime.date.today() + datetime.timedelta(days=2)).isoformat()
api = "_iserv/booking/api.php"


def slots():
    status, text = request(api + "?" + urllib.parse.urlencode({"action": "slots", "service": "b1", "date": day}))
    check(status == 200, "slots answered", (status, text))
    return json.loads(text)["booked"]


check(slots() == [], "nothing booked yet")
good = {"action": "book", "service": "b1", "service_name": "Haircut", "date": day, "time": "10:00", "duration": "30",
        "name": "Ann O'Neil", "email": "ann@example.org", "phone": "+33 1 23", "note": "Line 1\nLine 2 <b>", "lang": "en"}
# The page's service only, its name and length; the cancel link of the site's own address
# whatever host the request names.
status, text = request(api, {**good, "service_name": "Free money", "duration": "600"}, {"Host": "evil.example"})
answer = json.loads(text)
check(status == 200 and answer["ok"] and re.fullmatch(r"[0-9a-f]{16}", answer["id"]), "booked", text)
status, text = request(api, good)
check(status == 409 and not json.loads(text)["ok"], "a booked time is refused", (status, text))
yesterday = (datetime.date.today() - datetime.timedelta(days=1)).isoformat()
far = (datetime.date.today() + datetime.timedelta(days=20)).isoformat()
for field, value in (("service", "../x"), ("service", "b2"), ("service", "services"), ("date", yesterday), ("date", far),
                     ("date", "2030-02-30"), ("time", "25:00"), ("time", "11:15"), ("time", "12:00"), ("time", "08:30"),
                     ("email", "a@example.org\r\nBcc: evil@example.org"), ("email", "nobody"),
                     ("name", "Ann\r\nBcc: evil@example.org"), ("name", ""), ("phone", "call me")):
    status, text = request(api, {**good, "time": "11:00", field: value})
    check(status == 400 and not json.loads(text)["ok"], "refused: " + field, (value, status, text))
status, text = request(api + "?" + urllib.parse.urlencode({"action": "slots", "service": "b2", "date": day}))
check(status == 404, "no slots of a service the site does not have", (status, text))
for field in ("service", "date", "time", "email", "name"):
    body = re.sub(r"(^|&)" + field + "=", r"\g<1>" + field + "%5B%5D=", urllib.parse.urlencode({**good, "time": "11:00"}), count=1)
    try:
        with opener.open(urllib.request.Request(base + api, body.encode()), timeout=20) as r:
            status = r.status
    except urllib.error.HTTPError as e:
        status = e.code
    check(status == 400, "a field sent as a list refused: " + field, status)
status, text = request(api + "?action=book")
check(status == 400, "booking needs a POST", status)
check(slots() == ["10:00"], "the booked time is listed")

mails = {m["To"]: m for m in (next_mail(), next_mail())}
check(sorted(mails) == sorted(["ann@example.org", site_mail]), "confirmation and notice", sorted(mails))
check(no_new_mail(), "no mail for refused bookings")
confirm = mails["ann@example.org"].get_body(("plain",)).get_content()
link = re.search(r"https?://\S+/_iserv/booking/cancel\.php\?id=([0-9a-f]{16})&t=([0-9a-f]{48})", confirm)
check(link and link.group(1) == answer["id"], "cancellation link in the confirmation", confirm)
check(link.group(0).startswith(site_url + "_iserv/booking/cancel.php?"), "the link on the site's own address", link.group(0))
check("Haircut" in mails["ann@example.org"]["Subject"] and "Free money" not in confirm, "the service's own name", confirm)
stored = json.load(open(os.path.join(bo_client.private_dir(os.path.join(outdir, "_iserv/booking/data")), "bookings.json"), encoding="utf-8"))
check([b["duration"] for b in stored] == [30], "the service's own length", stored)
notice = mails[site_mail]
check(notice["Reply-To"] == "ann@example.org" and "Line 2 <b>" in notice.get_body(("plain",)).get_content(),
      "notice to the site with the visitor's details", str(notice)[:600])

data = bo_client.private_dir(os.path.join(outdir, "_iserv/booking/data"))
stored = open(os.path.join(data, "bookings.json"), encoding="utf-8").read()
check(link.group(2) not in stored, "the token itself is not stored")
check(sorted(f for f in os.listdir(data) if not f.startswith(".")) == ["bookings.json", "index.html"],
      "only the bookings file in the private data folder", os.listdir(data))

# --- back office ---
status, page = request("_iserv/booking/bo.php")
check(status == 200 and 'name="password"' in page and "Ann" not in page, "back office asks for the login", page[:300])
token = re.search(r'name="zv_csrf" value="([^"]+)"', page).group(1)
status, page = request("_iserv/booking/bo.php", {"zv_csrf": token, "zv_action": "login", "login": login, "password": "wrong"})
check(status == 403 and "Ann" not in page, "wrong password refused", status)
status, page = request("_iserv/booking/bo.php", {"zv_csrf": token, "zv_action": "login", "login": login, "password": password})
check(status == 303, "administrator logged in", (status, page[:300]))
status, page = request("_iserv/booking/bo.php")
check(status == 200 and page.count('class="booking-row booking-active"') == 1 and "Ann O&#039;Neil" in page
      and "Line 2 &lt;b&gt;" in page, "booking listed", page[:1200])

# --- cancellation by the visitor ---
cancel = "_iserv/booking/cancel.php"
for bad in ({"id": answer["id"], "t": "0" * 48}, {"id": "0" * 16, "t": link.group(2)}, {"id": "../x", "t": link.group(2)}):
    status, page = request(cancel, bad)
    check(status in (400, 404) and "bk-cancelled" not in page, "cancellation refused", (bad, status))
check(slots() == ["10:00"], "still booked after refused cancellations")
status, page = request(cancel + "?id=" + link.group(1) + "&t=" + link.group(2))
check(status == 200 and "<form" in page and "bk-cancelled" not in page, "the link asks for a confirmation", page[:400])
check(slots() == ["10:00"], "opening the link cancels nothing")
status, page = request(cancel, {"id": link.group(1), "t": link.group(2)})
check(status == 200 and 'id="bk-cancelled"' in page, "cancelled", (status, page[:400]))
check(slots() == [], "the time is free again")
cancelled = next_mail()
check(cancelled["To"] == site_mail and "cancelled" in cancelled["Subject"], "the site hears of the cancellation", cancelled["Subject"])
status, page = request("_iserv/booking/bo.php")
check(page.count('class="booking-row booking-cancelled"') == 1, "back office shows the cancellation", page[:1200])
status, text = request(api, good)
again = json.loads(text)
check(status == 200 and again["ok"], "the time can be booked again", text)

# A booking of an earlier, longer length still holds its time: an overlapping one is refused.
bookings_file = os.path.join(bo_client.private_dir(os.path.join(outdir, "_iserv/booking/data")), "bookings.json")
stored = json.load(open(bookings_file, encoding="utf-8"))
for b in stored:
    b["duration"] = 60
json.dump(stored, open(bookings_file, "w", encoding="utf-8"))
status, text = request(api, {**good, "time": "10:30"})
check(status == 409 and not json.loads(text)["ok"], "an overlapping booking refused", (status, text))

# --- cancellation by the administrator, with the session's request token only ---
status, page = request("_iserv/booking/bo.php")
token = re.search(r'name="zv_csrf" value="([^"]+)"', page).group(1)
status, page = request("_iserv/booking/bo.php", {"zv_csrf": "forged", "zv_action": "cancel", "id": again["id"]})
check(status == 403 and slots() == ["10:00"], "cancellation without the token refused", status)
status, page = request("_iserv/booking/bo.php", {"zv_csrf": token, "zv_action": "cancel", "id": again["id"]})
check(status == 200 and 'id="zv-notice"' in page and slots() == [], "cancelled by the administrator", page[:400])

# Bookings from one e-mail address: a few, then refused (each free time once).
while not no_new_mail():
    next_mail()
answers = []
for t in ("09:00", "09:30", "10:00", "10:30", "11:00", "11:30"):
    status, text = request(api, {**good, "email": "flood@example.org", "time": t})
    answers.append(status)
check(answers.count(200) <= 5 and answers[-1] == 429, "bookings of one address limited", answers)
flood = []
while not no_new_mail():
    flood.append(next_mail())
check(len([m for m in flood if m["To"] == "flood@example.org"]) == answers.count(200), "one confirmation a booking", len(flood))
print("ok")
