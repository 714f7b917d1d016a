// Page script of the site's polls: sends a vote, then shows the results as bars.
// The values above (POLL_...) are written for the page's language.

function pollCookieSet(name, value) {
  document.cookie = name + "=" + encodeURIComponent(value) + "; max-age=31536000; path=/; SameSite=Lax";
}

function pollCookieGet(name) {
  var parts = document.cookie ? document.cookie.split("; ") : [];
  for (var i = 0; i < parts.length; i++) {
    var eq = parts[i].indexOf("=");
    if (eq > 0 && parts[i].substring(0, eq) === name) return decodeURIComponent(parts[i].substring(eq + 1));
  }
  return "";
}

function pollEscape(text) {
  return String(text).replace(/&(?!(amp|lt|gt|quot|#39);)/g, "&amp;").replace(/</g, "&lt;")
    .replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

function pollScriptUrl() {
  return "_iserv/poll/poll" + LANG_EXT + ".php";
}

// The results of a poll in place of its form, the visitor's own counted vote marked, and the
// service's message above them when there is one. The texts come from the definitions, where
// they are escaped already; line breaks arrive as "<br>".
function pollRender(data, voted, message) {
  var html = '<div id="poll-results" style="text-align:' + POLL_LEFT_ALIGN + '">';
  if (message) html += '<p class="poll-message" role="status">' + pollEscape(message) + '</p>';
  for (var i = 0; i < data.opts.length; i++) {
    var o = data.opts[i];
    var pct = data.total > 0 ? Math.round(o.votes * 100 / data.total) : 0;
    var color = o.id === voted ? POLL_VISITOR_VOTE_COLOR : POLL_DEFAULT_VOTE_COLOR;
    html += '<div class="poll-result"><div class="poll-opt">' + pollEscape(o.text).replace(/&lt;br&gt;/g, "<br>") +
      ' <span class="poll-pct">' + pct + '% (' + o.votes + ')</span></div>' +
      '<div class="poll-bar" data-pct="' + pct + '" style="width:0;height:12px;background-color:' + color + '"></div></div>';
  }
  if (POLL_SHOW_TOTAL_VOTES)
    html += '<div class="poll-total">' + pollEscape(data.totalLabel) + ' ' + data.total + '</div>';
  html += "</div>";
  var box = document.getElementById("poll-container");
  if (box) box.innerHTML = html;
  pollAnimateResults();
  return false;
}

function pollAnimateResults() {
  var bars = document.querySelectorAll("#poll-results .poll-bar");
  var ms = POLL_FADING === "fast" ? 200 : 600;
  for (var i = 0; i < bars.length; i++) {
    bars[i].style.transition = "width " + ms + "ms";
    bars[i].style.width = bars[i].getAttribute("data-pct") + "%";
  }
  return false;
}

// Asks the poll script; counted(data) runs when it answers the results of a vote it counted
// (or of a plain look), refused(data) when it answers a refusal.
function pollRequest(method, body, uid, counted, refused) {
  var req = new XMLHttpRequest();
  req.open(method, pollScriptUrl() + (method === "GET" ? "?uid=" + encodeURIComponent(uid) : ""));
  req.onload = function () {
    var data = null;
    try { data = JSON.parse(req.responseText); } catch (e) { data = null; }
    if (data && data.ok && req.status < 300) counted(data);
    else refused(data || {});
  };
  req.onerror = function () { refused({}); };
  if (body) req.send(body); else req.send();
}

function pollShowResults() {
  if (POLL_PREVIEW_MODE) { alert(POLL_PREVIEW_MSG); return false; }
  var uid = typeof pollUID !== "undefined" ? pollUID : "";
  pollRequest("GET", null, uid,
    function (data) { pollRender(data, pollCookieGet("vote_" + data.uid), ""); },
    function (data) { if (data.results) pollRender(data.results, "", data.error); });
  return false;
}

function pollFormProcess(e) {
  if (e && e.preventDefault) e.preventDefault();
  var form = this && this.elements ? this : (e && e.target);
  if (POLL_PREVIEW_MODE) { alert(POLL_PREVIEW_MSG); return false; }
  var choice = "";
  var radios = form.querySelectorAll('input[name="poll"]');
  for (var i = 0; i < radios.length; i++) if (radios[i].checked) choice = radios[i].value;
  if (choice === "") { alert(POLL_ERR_NOVOTE); return false; }
  var uid = form.elements.uid ? form.elements.uid.value : "";
  var body = new FormData();
  body.append("uid", uid);
  body.append("poll", choice);
  body.append("vote", "1");
  // The vote is the visitor's only once the service has counted it: a refused vote (one from
  // the same address already counted, say) shows the service's message and the results with
  // no choice marked, and leaves no cookie.
  pollRequest("POST", body, uid,
    function (data) {
      if (POLL_COOKIES[uid]) pollCookieSet("vote_" + uid, choice);
      pollRender(data, choice, "");
    },
    function (data) {
      if (data.results) pollRender(data.results, "", data.error);
      else if (data.error) alert(data.error);
    });
  return false;
}
