"""A browser's visit of one page on a loopback address, its cookies kept in a file between
calls: http_session.py JAR URL [name=value ...]. Without fields a GET is sent, with fields a
form POST (application/x-www-form-urlencoded); redirections are followed. Prints the final
status code on the first line, then the body. The Set-Cookie headers received are appended to
JAR + ".set-cookie", one a line."""
import http.cookiejar
import sys
import urllib.error
import urllib.parse
import urllib.request

jar = http.cookiejar.MozillaCookieJar(sys.argv[1])
try:
    jar.load(ignore_discard=True, ignore_expires=True)
except (OSError, http.cookiejar.LoadError):
    pass


class Recorder(urllib.request.HTTPCookieProcessor):
    def http_response(self, request, response):
        with open(sys.argv[1] + ".set-cookie", "a", encoding="utf-8") as f:
            for value in response.headers.get_all("Set-Cookie") or []:
                f.write(value + "\n")
        return super().http_response(request, response)


opener = urllib.request.build_opener(Recorder(jar))
fields = [tuple(a.split("=", 1)) if "=" in a else (a, "") for a in sys.argv[3:]]
data = urllib.parse.urlencode(fields).encode() if fields else None
try:
    resp = opener.open(urllib.request.Request(sys.argv[2], data=data), timeout=30)
    status, body = resp.status, resp.read()
except urllib.error.HTTPError as e:
    status, body = e.code, e.read()
jar.save(ignore_discard=True, ignore_expires=True)
print(status)
sys.stdout.write(body.decode("utf-8", "replace"))
