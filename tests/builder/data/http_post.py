"""Sends one form POST (application/x-www-form-urlencoded) to a loopback address and prints
the status code on the first line, then the body. Fields are given as name=value arguments
(split at the first "="); a Cookie header may be given with --cookie=text. With --get as the
only argument after the address, a GET is sent instead."""
import http.client
import sys
import urllib.parse

url = urllib.parse.urlsplit(sys.argv[1])
fields = []
headers = {"Content-Type": "application/x-www-form-urlencoded"}
for arg in [a for a in sys.argv[2:] if a != "--get"]:
    if arg.startswith("--cookie="):
        headers["Cookie"] = arg[len("--cookie="):]
        continue
    name, _, value = arg.partition("=")
    fields.append((name, value))
conn = http.client.HTTPConnection(url.hostname, url.port, timeout=30)
target = url.path + ("?" + url.query if url.query else "")
if sys.argv[2:] == ["--get"]:
    conn.request("GET", target)
else:
    conn.request("POST", target, urllib.parse.urlencode(fields), headers)
resp = conn.getresponse()
print(resp.status)
sys.stdout.write(resp.read().decode("utf-8", "replace"))
