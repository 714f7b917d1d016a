"""The administrator follows the program's link to one back-office page of a published site,
against php -S on loopback.

Usage: admin_view_flow.py ADDRESS LOGIN PASSWORD PAGE_PATH HEADING
ADDRESS is the program's link ("…/_iserv/common/admin.php?view=…"), PAGE_PATH the address path
of the page the view leads to and HEADING a text that page shows once logged in.
Exits 0 when every step answered as expected, else prints the failed step and exits 1.
"""
import sys
import urllib.parse

import bo_client
from bo_client import check, new_session, request, token

address, login, password, page_path, heading = sys.argv[1:6]
bo_client.base = ""


def landing(headers, after):
    return urllib.parse.urljoin(after, headers.get("Location", ""))


# 1. The link opens the login form, which keeps the view; a wrong password is refused there.
browser = new_session()
status, html, _ = request(browser, address)
check(status == 200 and 'name="password"' in html, "the link shows the login form", html)
check(heading not in html, "nothing of the page before the login", html)
view = urllib.parse.parse_qs(urllib.parse.urlparse(address).query)["view"][0]
check('name="view" value="' + view + '"' in html, "the login form keeps the view", html)
form_url = urllib.parse.urljoin(address, "admin.php")
status, html, _ = request(browser, form_url, {"zv_csrf": token(html), "zv_action": "login", "view": view,
                                              "login": login, "password": password + "x"})
check(status == 403 and heading not in html, "a wrong password stays on the login form", status)

# 2. The right credential lands on the view's page.
status, html, headers = request(browser, form_url, {"zv_csrf": token(html), "zv_action": "login", "view": view,
                                                    "login": login, "password": password})
check(status == 303, "the administrator logs in", status)
target = landing(headers, form_url)
check(urllib.parse.urlparse(target).path == page_path, "the login leads to the view's page", target)
status, html, _ = request(browser, target)
check(status == 200 and heading in html, "the page shows once logged in", html)

# 3. Logged in, the link goes straight to the page; a view the site does not have, or a path
# in its place, leads to the back-office home.
status, _, headers = request(browser, address)
check(status == 303 and urllib.parse.urlparse(landing(headers, address)).path == page_path,
      "the link of a logged-in administrator goes to the page", status)
for other in ["bookings", "../../index.html", "http://elsewhere.example/"]:
    url = form_url + "?view=" + urllib.parse.quote(other, safe="")
    status, html, _ = request(browser, url)
    check(status == 200 and "<h1>Back office</h1>" in html, "no page for the view " + other, html)
print("ok")
