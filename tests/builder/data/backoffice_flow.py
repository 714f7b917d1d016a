"""The merchant in the shop's back office of a published site, against php -S on loopback.

Usage: backoffice_flow.py BASE_URL OUTDIR LOGIN PASSWORD ORDER_SCRIPT ORDER_FORMULA ORDER...
ORDER_SCRIPT has a customer named with a <script> tag, ORDER_FORMULA one whose names start
like spreadsheet formulas; the further orders get their invoices at the same time.
Exits 0 when every step answered as expected, else prints the failed step and exits 1.
"""
import concurrent.futures
import csv
import io
import json
import os
import subprocess
import sys
import urllib.parse

import bo_client
from bo_client import check, new_session, request, token

base, outdir, login, password, oid_script, oid_formula = sys.argv[1:7]
bo_client.base = base
more_orders = sys.argv[7:]
zvsc = os.path.join(outdir, "_iserv", "zvsc")


def log_in(opener):
    status, html, _ = request(opener, "_iserv/zvsc/bo.php")
    check(status == 200 and 'name="password"' in html, "the login form", html)
    status, _, headers = request(opener, "_iserv/zvsc/bo.php",
                                 {"zv_csrf": token(html), "zv_action": "login", "login": login, "password": password})
    check(status == 303, "the administrator logs in", status)


def order(oid):
    with open(os.path.join(bo_client.private_dir(os.path.join(zvsc, "data")), "orders", oid + ".json"), encoding="utf-8") as f:
        return json.load(f)


def stock_script():
    with open(os.path.join(zvsc, "data", "realtime.stock.js"), encoding="utf-8") as f:
        text = f.read()
    check(text.startswith("var zvsc_rtstock=") and text.rstrip().endswith(";"), "the stock script's form", text)
    return json.loads(text.strip()[len("var zvsc_rtstock="):-1])


# 1. Without credentials nothing of the shop is shown and nothing changes.
anon = new_session()
for path in ["bo.php", "bo.php?id=" + oid_script, "export_csv.php", "invoice.php?id=" + oid_formula,
             "invoice_preview.php?id=" + oid_script, "invoice_preview.php", "invoice_config.php", "bo-stock.php"]:
    status, html, headers = request(anon, "_iserv/zvsc/" + path)
    check('name="password"' in html, "a login form instead of " + path, html)
    for secret in [oid_script, "Fixture", "Mug", "Shirt", "alert", "HYPERLINK"]:
        check(secret not in html, path + " shows nothing of the shop without login: " + secret, html)
    check("text/csv" not in headers.get("Content-Type", ""), path + " sends no CSV without login")
_, html, _ = request(anon, "_iserv/zvsc/bo.php")
request(anon, "_iserv/zvsc/bo.php", {"zv_csrf": token(html), "zv_action": "status", "id": oid_script, "status": "paid"})
request(anon, "_iserv/zvsc/invoice.php", {"zv_csrf": token(html), "zv_action": "issue", "id": oid_formula})
check(order(oid_script)["status"] == "new" and order(oid_formula).get("invoice") is None, "nothing changed without login")

# 2. The order list and an order show stored values as text.
bo = new_session()
log_in(bo)
status, html, _ = request(bo, "_iserv/zvsc/bo.php")
check(status == 200 and oid_script in html and oid_formula in html, "the list shows the stored orders", html)
check("<script>alert(1)</script>" not in html and "&lt;script&gt;alert(1)&lt;/script&gt;" in html,
      "a name with a script tag is shown as text", html)
check(html.index(oid_formula) < html.index(oid_script), "newest order first", html)
check(more_orders[0] in html and "&lt;script&gt;alert(3)&lt;/script&gt;" in html and "<script>alert(3)" not in html,
      "an order stored by order-to-mail is listed, its name as text", html)
status, html, _ = request(bo, "_iserv/zvsc/bo.php?id=" + oid_script)
check(status == 200 and "&lt;script&gt;alert(1)&lt;/script&gt;" in html and "<script>alert" not in html,
      "the order's details are text", html)
check("Note &lt;img src=x onerror=alert(2)&gt;" in html and "<img src=x" not in html, "the customer's note is text", html)
check("Mug &lt;i&gt;" in html and "17,00 EUR" in html, "lines with their amounts", html)
bo_token = token(html)
for bad in ["../../common/com", "20260101-000000-ZZZZ", "20260101-000000-0000"]:
    status, html, _ = request(bo, "_iserv/zvsc/bo.php?id=" + urllib.parse.quote(bad))
    check(status == 404, "an order id that names no order: " + bad, status)

# 3. A status change needs the session's token.
status, _, _ = request(bo, "_iserv/zvsc/bo.php", {"zv_action": "status", "id": oid_script, "status": "paid"})
check(status == 403 and order(oid_script)["status"] == "new", "a status change without token is refused", status)
status, _, _ = request(bo, "_iserv/zvsc/bo.php", {"zv_csrf": "0" * 64, "zv_action": "status", "id": oid_script, "status": "paid"})
check(status == 403 and order(oid_script)["status"] == "new", "a status change with a wrong token is refused", status)
for oid, st in [(oid_script, "hacked"), ("../x", "paid")]:
    status, _, _ = request(bo, "_iserv/zvsc/bo.php", {"zv_csrf": bo_token, "zv_action": "status", "id": oid, "status": st})
    check(status == 400, "a status change to an unknown status or order is refused", (oid, st, status))
status, _, headers = request(bo, "_iserv/zvsc/bo.php", {"zv_csrf": bo_token, "zv_action": "status", "id": oid_script, "status": "paid"})
check(status == 303, "the status changes", status)
o = order(oid_script)
check(o["status"] == "paid" and o["history"][-1]["status"] == "paid" and o["history"][-1]["by"] == "merchant",
      "the order is paid, the change is in its history", o)
check(o.get("extra") == {"kept": True}, "keys of other writers are kept", o)
status, html, _ = request(bo, "_iserv/zvsc/bo.php?status=paid")
check(oid_script in html and oid_formula not in html, "the list of one status", html)

# 4. Stock: the page lists the price list's products and sub-products and writes the shop's copy.
status, html, _ = request(bo, "_iserv/zvsc/bo-stock.php")
check(status == 200 and "Mug &lt;i&gt;" in html and "Size: S, Colour: Red" in html and "Size: XL, Colour: Red" in html,
      "the stock page lists products and sub-products", html)
check("Manual" not in html, "file products have no stock", html)
st = token(html)
def stock_now():
    return stock_script() if os.path.exists(os.path.join(zvsc, "data", "realtime.stock.js")) else None


before = stock_now()
check(not before, "no stock managed yet", before)
status, _, _ = request(bo, "_iserv/zvsc/bo-stock.php", {"zv_action": "save", "qty[P1]": "7", "was[P1]": ""})
check(status == 403 and stock_now() == before, "setting stock needs the token", status)
status, html, _ = request(bo, "_iserv/zvsc/bo-stock.php", {"zv_csrf": st, "zv_action": "save", "qty[P1]": "7", "was[P1]": "",
                                                         "qty[P2:13]": "3", "was[P2:13]": "", "qty[P2:123]": "", "was[P2:123]": ""})
check(status == 200 and "The stock was saved." in html, "the stock is saved", html)
check(stock_script() == {"P1": 7, "P2:13": 3}, "the shop's stock copy", stock_script())
# An order takes one mug while the merchant has the page open: the untouched field keeps it.
subprocess.run(["php", "-r", "require '%s'; zv_stock_update( function( $s ) { $s['P1']--; return $s; } );"
                % os.path.join(outdir, "_iserv", "common", "com.php")], check=True)
status, html, _ = request(bo, "_iserv/zvsc/bo-stock.php", {"zv_csrf": st, "zv_action": "save", "qty[P1]": "7", "was[P1]": "7",
                                                         "qty[P2:13]": "", "was[P2:13]": "3", "qty[P2:123]": "2", "was[P2:123]": "",
                                                         "qty[P9]": "5", "was[P9]": ""})
check(stock_script() == {"P1": 6, "P2:123": 2}, "changed fields only; an emptied one is no longer managed", stock_script())
check('value="6"' in html, "the page shows the current quantity", html)
status, html, _ = request(bo, "_iserv/zvsc/bo-stock.php", {"zv_csrf": st, "zv_action": "save", "qty[P1]": "many", "was[P1]": "6"})
check("whole numbers" in html and stock_script() == {"P1": 6, "P2:123": 2}, "a quantity that is no number is refused", html)

# 4b. A cancelled order gives back the stock it took, once, however often it is cancelled.
taken_oid = "20260102-030405-5A5A"
with open(os.path.join(bo_client.private_dir(os.path.join(zvsc, "data")), "orders", taken_oid + ".json"), "w", encoding="utf-8") as f:
    json.dump({"id": taken_oid, "status": "new", "created": 1767322800, "total": 20, "currency": "EUR",
               "customer": {"email": "c@example.com"}, "lines": [], "stock_taken": {"P1": 2, "P7": 1}}, f)
for st_name in ["cancelled", "new", "cancelled"]:
    status, _, _ = request(bo, "_iserv/zvsc/bo.php", {"zv_csrf": bo_token, "zv_action": "status", "id": taken_oid, "status": st_name})
    check(status == 303, "the order's status changes to " + st_name, status)
    check(stock_script() == {"P1": 8, "P2:123": 2}, "the cancelled order's stock is back once", stock_script())
check(order(taken_oid).get("stock_given_back"), "the order keeps that its stock went back", order(taken_oid))

# 5. The CSV export defuses formulas and keeps numbers.
status, text, headers = request(bo, "_iserv/zvsc/export_csv.php")
check(status == 200 and headers.get("Content-Type", "").startswith("text/csv"), "the export is CSV", (status, headers))
rows = list(csv.reader(io.StringIO(text), delimiter=";"))
head = rows[0]
formula_rows = [dict(zip(head, r)) for r in rows[1:] if r and r[0] == oid_formula]
check(len(formula_rows) == 2, "one row per product line", rows)
r = formula_rows[0]
check(r["Last name"] == "'=HYPERLINK(\"http://example.com\",\"x\")" and r["First name"] == "'+1+2"
      and r["Company"] == "'-2+3" and r["City"] == "'@SUM(A1)" and formula_rows[1]["Product"] == "'=cmd|' /C calc'!A0",
      "formula cells start with a quote", formula_rows)
check(r["Total"] == "12.50" and r["Quantity"] == "2" and r["Unit price"] == "8.50" and r["Discount"] == "1.00",
      "numbers stay numbers", r)
script_rows = [dict(zip(head, r)) for r in rows[1:] if r and r[0] == oid_script]
check(script_rows and script_rows[0]["Last name"] == "<script>alert(1)</script>", "text stays as stored", script_rows)
status, text, _ = request(bo, "_iserv/zvsc/export_csv.php?status=paid")
check(oid_script in text and oid_formula not in text, "the export of one status", text)

# 6. Invoices: a number given in order, under a lock; the organisation data of the site.
status, html, _ = request(bo, "_iserv/zvsc/invoice.php?id=" + oid_formula)
check(status == 200 and "no invoice yet" in html, "an order without invoice", html)
status, _, _ = request(bo, "_iserv/zvsc/invoice.php", {"zv_action": "issue", "id": oid_formula})
check(status == 403 and order(oid_formula).get("invoice") is None, "an invoice needs the token", status)
status, _, headers = request(bo, "_iserv/zvsc/invoice.php", {"zv_csrf": bo_token, "zv_action": "issue", "id": oid_formula})
check(status == 303, "the invoice is made", status)
check(order(oid_formula)["invoice"]["number"] == 1, "the first invoice number", order(oid_formula))
status, html, _ = request(bo, "_iserv/zvsc/invoice.php?id=" + oid_formula)
check(status == 200 and "Fixture &quot;Tools&quot; &amp; Co &lt;b&gt; \\ Sons" in html and "1 Rue du Port<br>\n75001 Paris" in html,
      "the invoice shows the organisation data", html)
check("shop@example.com" in html and "12,50 EUR" in html and 'id="invoice-number">1<' in html, "the invoice's values", html)
check("<b>" not in html.split("<body>")[1].replace('<b id="invoice-number">', ""), "no stored value is markup", html)
request(bo, "_iserv/zvsc/invoice.php", {"zv_csrf": bo_token, "zv_action": "issue", "id": oid_formula})
check(order(oid_formula)["invoice"]["number"] == 1, "an invoice keeps its number", order(oid_formula))
status, html, _ = request(bo, "_iserv/zvsc/invoice_preview.php?id=" + oid_script)
check(status == 200 and "Preview" in html and order(oid_script).get("invoice") is None, "a preview gives no number", html)

# Several merchants' sessions at once: every order gets its own number.
sessions = []
for _ in range(4):
    s = new_session()
    log_in(s)
    _, html, _ = request(s, "_iserv/zvsc/bo.php")
    sessions.append((s, token(html)))


def issue(i):
    s, t = sessions[i % len(sessions)]
    return request(s, "_iserv/zvsc/invoice.php", {"zv_csrf": t, "zv_action": "issue", "id": more_orders[i]})[0]


with concurrent.futures.ThreadPoolExecutor(max_workers=len(more_orders)) as pool:
    answers = list(pool.map(issue, range(len(more_orders))))
check(all(a == 303 for a in answers), "invoices made at once", answers)
numbers = sorted(order(o)["invoice"]["number"] for o in more_orders)
check(numbers == list(range(2, 2 + len(more_orders))), "distinct numbers in order", numbers)

# 7. Invoice settings of the merchant over the site's.
status, html, _ = request(bo, "_iserv/zvsc/invoice_config.php")
check(status == 200 and "Fixture &quot;Tools&quot; &amp; Co &lt;b&gt; \\ Sons" in html, "the settings page shows the site's values", html)
status, html, _ = request(bo, "_iserv/zvsc/invoice_config.php", {"zv_csrf": bo_token, "zv_action": "save",
                                                                 "company_name": "New Name <Ltd>", "company_vat": "FR123",
                                                                 "template": "../../common/com.php", "number_prefix": "F-"})
check(status == 200 and "were saved" in html, "the settings are saved", html)
status, html, _ = request(bo, "_iserv/zvsc/invoice.php?id=" + oid_formula)
check("New Name &lt;Ltd&gt;" in html and "FR123" in html and "F-1" in html and "1 Rue du Port" in html,
      "the invoice follows the merchant's settings", html)
status, html, _ = request(bo, "_iserv/zvsc/invoice_preview.php")
check(status == 200 and "New Name &lt;Ltd&gt;" in html and "Sample product" in html, "the preview of a sample order", html)

print("ok")
