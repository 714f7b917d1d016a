"""The administrator in the customer accounts' back office of a published site, against php -S
on loopback.

Usage: accounts_bo_flow.py BASE_URL OUTDIR LOGIN PASSWORD ID_SCRIPT ID_PLAIN TOTAL
ID_SCRIPT is an account whose last name holds a <script> tag, held back (not active), with two
stored orders (one placed with its address, whose total the detail page shows as TOTAL, one
tied to the account under another address); ID_PLAIN an active account without orders.
   or: accounts_bo_flow.py --page BASE_URL LOGIN PASSWORD PATH TEXT...
logs in and checks that the page at PATH (under the accounts folder) holds every TEXT.
Exits 0 when every step answered as expected, else prints the failed step and exits 1.
"""
import json
import os
import re
import sys

import bo_client
from bo_client import check, new_session, request, token

page = "_iserv/accounts/bo.php"
if sys.argv[1] == "--page":
    base, login, password, path = sys.argv[2:6]
    expected = sys.argv[6:]
else:
    base, outdir, login, password, id_script, id_plain, total = sys.argv[1:8]
    accounts_data = os.path.join(outdir, "_iserv", "accounts", "data")
bo_client.base = base


def account(aid):
    with open(os.path.join(bo_client.private_dir(accounts_data), "accounts", aid + ".json"), encoding="utf-8") as f:
        return json.load(f)


def is_login_form(html):
    return 'name="password"' in html and "zv-accounts" not in html and "@example.com" not in html


def log_in(opener):
    status, html, _ = request(opener, page)
    check(status == 200 and 'name="password"' in html, "the login form", html)
    status, _, _ = request(opener, page, {"zv_csrf": token(html), "zv_action": "login", "login": login, "password": password})
    check(status == 303, "the administrator logs in", status)


if sys.argv[1] == "--page":
    admin = new_session()
    log_in(admin)
    status, html, _ = request(admin, "_iserv/accounts/" + path)
    check(status == 200, "the page answers", (status, html))
    for text in expected:
        check(text in html, "the page shows " + text, html)
    print("ok")
    sys.exit(0)

# 1. Without credentials only the login form answers and nothing changes.
anon = new_session()
for path in [page, page + "?id=" + id_script, page + "?id=" + id_plain + "&done=activated"]:
    status, html, _ = request(anon, path)
    check(status == 200 and is_login_form(html), "only the login form without credentials: " + path, html)
before = account(id_script)
status, html, _ = request(anon, page)
for data in [{"zv_action": "activate", "id": id_script},
             {"zv_action": "activate", "id": id_script, "zv_csrf": token(html)},
             {"zv_action": "coupon-add", "id": id_script, "zv_csrf": token(html), "code": "FREE"}]:
    status, html, _ = request(anon, page, data)
    check(status in (200, 403) and is_login_form(html), "a change without credentials gets the login form", (status, html))
check(account(id_script) == before, "a change without credentials changes nothing", account(id_script))

# 2. A wrong password is refused.
status, html, _ = request(anon, page, {"zv_csrf": token(html), "zv_action": "login", "login": login, "password": password + "x"})
check(status == 403 and is_login_form(html), "a wrong password is refused", (status, html))

# 3. The administrator logs in and sees the list.
admin = new_session()
log_in(admin)
status, html, _ = request(admin, page)
check(status == 200 and 'id="zv-accounts"' in html, "the list after login", (status, html))
rows = {m.group(1): m.group(2) for m in re.finditer(r'<tr data-id="([0-9a-f]{16})">(.*?)</tr>', html, re.S)}
check(set(rows) == {id_script, id_plain}, "the list holds both accounts", html)
check("<script>alert" not in html and "&lt;script&gt;alert(1)&lt;/script&gt;" in rows[id_script],
      "a name with a script tag is shown as text", rows[id_script])
cells = lambda row: [re.sub(r"<[^>]+>", "", c).strip() for c in re.findall(r"<td[^>]*>(.*?)</td>", row, re.S)]
script_cells, plain_cells = cells(rows[id_script]), cells(rows[id_plain])
check(script_cells[0] == "jo@example.com" and script_cells[3:6] == ["Yes", "No", "2"],
      "address, confirmed, held back and two orders", script_cells)
check(plain_cells[0] == "ann@example.com" and plain_cells[1] == "Ann Lee" and plain_cells[3:6] == ["No", "Yes", "0"],
      "the other account's state", plain_cells)
check(html.index("ann@example.com") < html.index("jo@example.com"), "the list is ordered by address", html)
tok = token(html)

# 4. Changes without the session token, or with a wrong one, are refused.
for data in [{"zv_action": "activate", "id": id_script},
             {"zv_action": "activate", "id": id_script, "zv_csrf": "0" * 64},
             {"zv_action": "coupon-add", "id": id_script, "code": "FREE", "description": "x"}]:
    status, html, _ = request(admin, page, data)
    check(status == 403, "a change without the right token is refused", (status, html))
check(account(id_script) == before, "a refused change changes nothing", account(id_script))

# 5. Activation and deactivation change the stored account.
status, _, headers = request(admin, page, {"zv_action": "activate", "id": id_script, "zv_csrf": tok})
check(status == 303 and headers.get("Location") == "bo.php?id=" + id_script + "&done=activated", "activation answers", (status, headers))
after = account(id_script)
check(after["active"] is True and after["lastname"] == before["lastname"] and after["email"] == before["email"],
      "the account is active, the rest kept", after)
status, html, _ = request(admin, page + "?id=" + id_script + "&done=activated")
check(status == 200 and 'id="zv-notice"' in html and re.search(r'id="zv-active">Yes<', html), "the detail shows it active", html)
check("&lt;script&gt;" in html and "<script>alert" not in html, "the detail shows the name as text", html)
check(total in html, "the account's order with its total", html)
status, _, _ = request(admin, page, {"zv_action": "deactivate", "id": id_plain, "zv_csrf": tok})
check(status == 303 and account(id_plain)["active"] is False, "deactivation", account(id_plain))
for data, code in [({"zv_action": "activate", "id": "0123456789abcdef"}, 404), ({"zv_action": "activate", "id": "../x"}, 404),
                   ({"zv_action": "drop", "id": id_plain}, 400)]:
    data["zv_csrf"] = tok
    status, html, _ = request(admin, page, data)
    check(status == code, "refused: " + repr(data), (status, html))

# 6. Coupons are added and deleted.
status, _, headers = request(admin, page, {"zv_action": "coupon-add", "id": id_script, "zv_csrf": tok, "code": "WELCOME<b>",
                                           "description": "Ten \"off\" <i>", "expires": "2030-12-31"})
check(status == 303, "a coupon is added", (status, headers))
request(admin, page, {"zv_action": "coupon-add", "id": id_script, "zv_csrf": tok, "code": "SECOND", "description": "", "expires": ""})
coupons = account(id_script)["coupons"]
check(len(coupons) == 2 and coupons[0]["code"] == "WELCOME<b>" and coupons[0]["description"] == "Ten \"off\" <i>"
      and coupons[0]["expires"] == "2030-12-31" and isinstance(coupons[0]["added"], int) and coupons[0]["used"] == ""
      and coupons[1]["expires"] == "", "the stored coupons", coupons)
for data, code in [({"code": "welcome<b>"}, 409), ({"code": ""}, 400), ({"code": "X" * 65}, 400),
                   ({"code": "BAD", "expires": "2030-02-30"}, 400), ({"code": "BAD", "expires": "tomorrow"}, 400),
                   ({"code": "A\r\nB"}, 400)]:
    data.update({"zv_action": "coupon-add", "id": id_script, "zv_csrf": tok})
    status, html, _ = request(admin, page, data)
    check(status == code, "coupon refused: " + repr(data), (status, html))
check(len(account(id_script)["coupons"]) == 2, "refused coupons are not stored", account(id_script))
status, html, _ = request(admin, page + "?id=" + id_script)
check("WELCOME&lt;b&gt;" in html and "Ten &quot;off&quot; &lt;i&gt;" in html and "<i>" not in html, "the coupons shown as text", html)
status, _, _ = request(admin, page, {"zv_action": "coupon-delete", "id": id_script, "zv_csrf": tok, "code": "WELCOME<b>"})
check(status == 303 and [c["code"] for c in account(id_script)["coupons"]] == ["SECOND"], "a coupon is deleted", account(id_script))
status, _, _ = request(admin, page, {"zv_action": "coupon-delete", "id": id_script, "zv_csrf": tok, "code": "WELCOME<b>"})
check(status == 404, "a deleted coupon is gone", status)

# 7. After logging out only the login form answers.
status, html, _ = request(admin, page, {"zv_action": "logout", "zv_csrf": tok})
check(is_login_form(html), "logged out", html)
status, html, _ = request(admin, page)
check(status == 200 and is_login_form(html), "the list is gone after logout", html)
print("ok")
