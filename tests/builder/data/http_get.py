"""Sends one GET request to a loopback address without following redirects and prints the
status line and the response headers, one "Name: value" line each."""
import http.client
import sys
import urllib.parse

url = urllib.parse.urlsplit(sys.argv[1])
conn = http.client.HTTPConnection(url.hostname, url.port, timeout=20)
conn.request("GET", url.path + ("?" + url.query if url.query else ""))
resp = conn.getresponse()
print(resp.status)
for name, value in resp.getheaders():
    print(f"{name}: {value}")
