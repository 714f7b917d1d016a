"""Parses an RSS file with the standard library's XML parser from its bytes (so the
declared encoding must match them) and prints the channel's values and then one line per
item: title, description and link, separated by " | "."""
import sys
import xml.etree.ElementTree as ET

with open(sys.argv[1], "rb") as f:
    data = f.read()
root = ET.fromstring(data)
assert root.tag == "rss" and root.get("version") == "2.0", root.tag
channel = root.find("channel")
for name in ("title", "link", "description", "generator", "language", "pubDate"):
    value = channel.findtext(name)
    print(f"{name}={value}" if value is not None else f"{name}-")
for item in channel.findall("item"):
    print(" | ".join(item.findtext(n) or "" for n in ("title", "description", "link", "category")))
