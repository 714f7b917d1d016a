"""Reads a robots file with the standard library's parser and answers, for each
"agent url" line of standard input, whether the agent may fetch the url ("yes"/"no").
The first output line lists the sitemaps the file names."""
import sys
import urllib.robotparser

parser = urllib.robotparser.RobotFileParser()
with open(sys.argv[1], encoding="utf-8") as f:
    parser.parse(f.read().splitlines())
print(" ".join(parser.site_maps() or []))
for line in sys.stdin.read().splitlines():
    if not line.strip():
        continue
    agent, url = line.split(" ", 1)
    print("yes" if parser.can_fetch(agent, url) else "no")
