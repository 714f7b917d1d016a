#!/usr/bin/env python3
"""Writes the countries and states lists of the interface languages from Debian's iso-codes.

usage: make-country-lists.py ISO_CODES_JSON_DIR LOCALE_MO_DIR OUT_DIR

countries-<lang>.txt: one "CC;Name" line per country, sorted by name.
states-<CC>-<lang>.txt: a first line naming the state field of the country's addresses
("State", "Province"), then "code;Name" per subdivision, sorted by name. All files are UTF-8
with CR LF line ends. LICENSE.iso-codes.txt beside them carries the data's licence notice.
"""
import gettext
import json
import os
import sys
import unicodedata

LANGS = ["en", "es", "fr", "pt", "it", "de"]
# Countries listed with their states by default (a shop's countries.enabled_states).
STATE_COUNTRIES = ["BR", "CA", "US"]
# The label of the state field of an address, per country and language.
STATE_FIELD = {
    "BR": {"en": "State", "es": "Estado", "fr": "État", "pt": "Estado", "it": "Stato", "de": "Bundesstaat"},
    "CA": {"en": "Province", "es": "Provincia", "fr": "Province", "pt": "Província", "it": "Provincia",
           "de": "Provinz"},
    "US": {"en": "State", "es": "Estado", "fr": "État", "pt": "Estado", "it": "Stato", "de": "Bundesstaat"},
}
COPYRIGHT = "/usr/share/doc/iso-codes/copyright"


def sort_key(name):
    plain = unicodedata.normalize("NFKD", name)
    return "".join(c for c in plain if not unicodedata.combining(c)).casefold()


def translator(mo_dir, domain, lang):
    if lang == "en":
        return lambda s: s
    t = gettext.translation(domain, localedir=mo_dir, languages=[lang], fallback=True)
    return t.gettext


def write(path, lines):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))
    os.replace(tmp, path)


def main():
    json_dir, mo_dir, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(json_dir, "iso_3166-1.json"), encoding="utf-8") as f:
        countries = json.load(f)["3166-1"]
    with open(os.path.join(json_dir, "iso_3166-2.json"), encoding="utf-8") as f:
        subdivisions = json.load(f)["3166-2"]
    for lang in LANGS:
        tr = translator(mo_dir, "iso_3166-1", lang)
        names = {}
        for c in countries:
            name = c.get("common_name", c["name"])
            translated = tr(name)
            if translated == name and "common_name" in c:
                translated = tr(c["name"]) if lang != "en" else name
            names[c["alpha_2"]] = translated.replace(";", ",")
        rows = sorted(names.items(), key=lambda kv: sort_key(kv[1]))
        write(os.path.join(out, "countries-%s.txt" % lang), ["%s;%s" % kv for kv in rows])
        tr2 = translator(mo_dir, "iso_3166-2", lang)
        for cc in STATE_COUNTRIES:
            states = [(s["code"].split("-", 1)[1], tr2(s["name"]).replace(";", ","))
                      for s in subdivisions if s["code"].startswith(cc + "-")]
            states.sort(key=lambda kv: sort_key(kv[1]))
            write(os.path.join(out, "states-%s-%s.txt" % (cc, lang)),
                  [STATE_FIELD[cc][lang]] + ["%s;%s" % kv for kv in states])
    with open(COPYRIGHT, encoding="utf-8") as f:
        notice = f.read()
    write(os.path.join(out, "LICENSE.iso-codes.txt"),
          ["The countries-*.txt and states-*.txt lists of this folder are made from the ISO 3166",
           "tables and their translations in Debian's iso-codes package, whose copyright notice",
           "follows.", ""] + notice.splitlines())


if __name__ == "__main__":
    main()
