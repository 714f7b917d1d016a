
/* Site search engine. The lines above give the settings, the interface texts and the index:
   entry k of namesArray, urlsArray, titlesArray and descArray is one hit (a topic, or a
   paragraph whose description is "&"). jseSearch() reads the visitor's words from the page
   address ("req"), and returns the results as HTML; everything the visitor typed is shown as
   text only. */

/* Accented small letters and what they become, as the index folds them. */
var SE_FOLDS = [
  ["\u00e1\u00e0\u00e2\u00e3\u00e4\u00e5", "a"],
  ["\u00e7", "c"],
  ["\u00e9\u00e8\u00ea\u00eb", "e"],
  ["\u00ef\u00ed\u00ec\u00ee", "i"],
  ["\u00f3\u00f2\u00f4\u00f5\u00f6", "o"],
  ["\u00fa\u00f9\u00fb\u00fc", "u"],
  ["\u00ff", "y"],
  ["\u00f1", "n"],
  ["\u0161", "s"],
  ["\u00fd", "y"],
  ["\u017e", "z"],
  ["\u00e6", "ae"]
];
/* Characters that separate words, as the index sees them. */
var SE_SPACE_CHARS = "*\\[]{}:/_+!?.\"|;,%#&)(\r\n";

function seReplaceAll(s, what, by) {
  return s.split(what).join(by);
}

function seFold(s) {
  for (var i = 0; i < SE_FOLDS.length; i++) {
    var letters = SE_FOLDS[i][0];
    for (var j = 0; j < letters.length; j++) s = seReplaceAll(s, letters.charAt(j), SE_FOLDS[i][1]);
  }
  return s;
}

/* A text as searchable words, between single spaces: the steps of the index. */
function seNormalize(text) {
  var s = String(text), a, b;
  while ((a = s.indexOf("%")) >= 0 && (b = s.indexOf("%", a + 1)) >= 0) s = s.substring(0, a) + s.substring(b + 1);
  s = seReplaceAll(seReplaceAll(s, "\r\n-", ""), "--", " ");
  for (var i = 0; i < SE_SPACE_CHARS.length; i++) s = seReplaceAll(s, SE_SPACE_CHARS.charAt(i), " ");
  s = s.replace(/[A-Z]+/g, function (m) { return m.toLowerCase(); });
  if (REMOVE_ACCENTS) s = seFold(s);
  return " " + s.replace(/\s+/g, " ").replace(/^ | $/g, "") + " ";
}

/* The searched words: normalised, longer than the minimum length, each once. */
function seWords(text) {
  var parts = seNormalize(text).split(" "), seen = {}, words = [];
  for (var i = 0; i < parts.length; i++) {
    var w = parts[i];
    if (w.length > MIN_WORD_LEN && !seen.hasOwnProperty("." + w)) {
      seen["." + w] = 1;
      words.push(w);
    }
  }
  return words;
}

function seEscape(s) {
  return String(s).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    .replace(/"/g, "&quot;").replace(/'/g, "&#39;");
}

/* The value of "req" in the page address. */
function seQuery() {
  var parts = window.location.search.substring(1).split("&");
  for (var i = 0; i < parts.length; i++) {
    var p = parts[i], k = p.indexOf("=");
    if ((k < 0 ? p : p.substring(0, k)) != "req") continue;
    var v = k < 0 ? "" : p.substring(k + 1).replace(/\+/g, " ");
    try {
      return USE_UTF8 ? decodeURIComponent(v) : unescape(v);
    } catch (e) {
      return unescape(v);
    }
  }
  return "";
}

/* 2 for the whole word (an elided article before it counts as a space: l'ecole), 1 for a
   part of a word (unless the fast search asks for whole words), else 0. */
function seMatch(hay, w) {
  if (hay.indexOf(" " + w + " ") >= 0 || hay.indexOf("'" + w + " ") >= 0) return 2;
  if (!FAST_SEARCH && hay.indexOf(w) >= 0) return 1;
  return 0;
}

/* The matching entries, best first: {k: entry, score: number, found: words}. */
function seSearch(words) {
  var hits = [];
  for (var k = 0; k < linksCount; k++) {
    var isTopic = descArray[k] != "&";
    var title = seNormalize(titlesArray[k]);
    var hay = seNormalize(namesArray[k] + (isTopic ? " " + descArray[k] : ""));
    var score = 0, found = [];
    for (var i = 0; i < words.length; i++) {
      var s = 3 * seMatch(title, words[i]) + seMatch(hay, words[i]);
      if (s > 0) {
        score += s;
        found.push(words[i]);
      }
    }
    if (!found.length || (ALLWORDSONLY && found.length < words.length)) continue;
    hits.push({k: k, score: score, found: found});
  }
  hits.sort(function (a, b) { return b.score - a.score || a.k - b.k; });
  return hits;
}

function seConsent(category) {
  return typeof getCookieConsent != "function" || getCookieConsent(category);
}

function jseSearch() {
  var query = seQuery(), words = seWords(query), html = "";
  if (query != "") html += "<p class=\"se-query\">" + STR_SEARCH_QUERY_MSG + " <b>" + seEscape(query) + "</b></p>";
  var hits = words.length ? seSearch(words) : [];
  if (!hits.length) html += "<p class=\"se-none\"><b>" + STR_NO_RESULT + "</b></p>";
  else {
    html += "<ol class=\"se-results\">";
    for (var i = 0; i < hits.length; i++) {
      var k = hits[i].k;
      var link = "<a href=\"" + seEscape(urlsArray[k]) + "\">" + seEscape(titlesArray[k]) + "</a>";
      html += "<li class=\"se-hit\">" + (BOLD_LINKS ? "<b>" + link + "</b>" : link);
      if (descArray[k] != "&" && descArray[k] != "") html += "<br><span class=\"se-desc\">" + seEscape(descArray[k]) + "</span>";
      if (DISPLAY_SRCH_INFO)
        html += "<br><small class=\"se-info\">" + STR_SCORE + " " + hits[i].score + " - " + STR_TERMS + " " +
          seEscape(hits[i].found.join(" ")) + "</small>";
      html += "</li>";
    }
    html += "</ol>";
  }
  html += "<form class=\"se-form\" method=\"get\" action=\"\"><p><label for=\"se-req\">" + STR_NEW_SEARCH + "</label></p>" +
    "<input type=\"text\" id=\"se-req\" name=\"req\" class=\"search-query\" value=\"" + seEscape(query) + "\"> " +
    "<button type=\"submit\" class=\"btn\">" + STR_SEARCH_BUTTON + "</button></form>";
  if (query != "") {
    if (FBPIXEL_EVENT_ACTIVATED && typeof fbq == "function" && seConsent("fbp")) fbq("track", "Search", {search_string: query});
    if (GA_EVENT_ACTIVATED && typeof gtag == "function" && seConsent("ga")) gtag("event", "search", {search_term: query});
  }
  return html;
}
