/* Visitors' comments under the site's pages.
   A paragraph's comment bar (the element "blg_" + paragraph id, set up by
   getCommentLink(id, closed)) or any element with a data-zvblog attribute (its value: the
   paragraph id) gets a link that shows its comments and a link that opens the form to post
   one; closed comments (data-zvblog-closed="1") have no form. Comments come from the posting page as XML and are shown through the
   comment list style sheet; everything a visitor wrote is inserted as text only. */
(function (w, d) {
  "use strict";
  var hiName = "HI_NAME", hiValue = "HI_VALUE";
  var S = {
    closed: "STR_COMMENTS_ARE_CLOSED", name: "STR_YOUR_NAME", email: "STR_YOUR_EMAIL",
    website: "STR_YOUR_WEBSITE", text: "STR_YOUR_TEXT", rating: "STR_YOUR_RATING", send: "STR_SEND",
    reqNote: "STR_REQNOTE", one: "STR_1_COMMENT", many: "STR_N_COMMENTS", post: "STR_POST_COMMENT"
  };
  var adminLogin = "MD5_ADMIN_LOGIN";
  var E = {
    adminCmd: "ERR_BAD_ADMINCMD", nameEmpty: "ERR_NAME_EMPTY", badName: "ERR_BAD_NAME",
    badEmail: "ERR_BAD_EMAIL", badUrl: "ERR_BAD_URL", textEmpty: "ERR_TEXT_EMPTY",
    tooLong: "ERR_TEXT_TOOLONG", intro: "ERR_VALUES_INCORRECT"
  };
  var maxLen = MAX_COMLEN;
  var cookieName = "COOKIE_NAME";
  var ratyInit = null;

  // The site's root, from this script's own address.
  var root = (function () {
    var src = d.currentScript && d.currentScript.src;
    if (!src) {
      var list = d.getElementsByTagName("script");
      for (var i = list.length - 1; i >= 0; i--)
        if (/_iserv\/blog\/blog[^\/]*\.js/.test(list[i].src || "")) { src = list[i].src; break; }
    }
    return (src || "").replace(/_iserv\/blog\/blog[^\/]*\.js.*$/, "");
  })();
  var postUrl = root + "_iserv/blog/blog_addcomFML_EXT.php?paraid=";
  var listUrl = root + "_iserv/blog/blog_addcomFML_EXT.php?list=1&paraid=";
  var xslUrl = root + "_iserv/blog/blogFML_EXT.xsl";

  function plain(s) { return String(s).replace(/<br\s*\/?>/gi, "\n"); }
  function attr(s) {
    return String(s).replace(/&/g, "&amp;").replace(/"/g, "&quot;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
  }
  function loadScript(src, done) {
    var s = d.createElement("script");
    s.src = src;
    s.onload = done;
    d.head.appendChild(s);
  }
  // Scripts put in with innerHTML do not run: each is replaced by a copy that does.
  function runScripts(el) {
    var list = el.getElementsByTagName("script");
    for (var i = list.length - 1; i >= 0; i--) {
      var old = list[i], s = d.createElement("script");
      if (old.src) s.src = old.src;
      s.async = true;
      old.parentNode.replaceChild(s, old);
    }
  }
  function readCookie() {
    var m = d.cookie.match(new RegExp("(?:^|; )" + cookieName + "=([^;]*)"));
    try { return m ? JSON.parse(decodeURIComponent(m[1])) : {}; } catch (e) { return {}; }
  }
  function writeCookie(v) {
    d.cookie = cookieName + "=" + encodeURIComponent(JSON.stringify(v)) + ";path=/;max-age=31536000;SameSite=Lax";
  }
  function fetchText(url) {
    return fetch(url, { credentials: "same-origin", cache: "no-store" }).then(function (r) {
      if (!r.ok) throw new Error(String(r.status));
      return r.text();
    });
  }
  function parseXml(text) { return new DOMParser().parseFromString(text, "text/xml"); }

  function countLabel(n) { return (n === 1 ? S.one : S.many).replace("%n", String(n)); }

  function showList(box) {
    var paraid = box.getAttribute("data-zvblog");
    return Promise.all([fetchText(listUrl + encodeURIComponent(paraid)), fetchText(xslUrl)]).then(function (t) {
      var xml = parseXml(t[0]), list = box.querySelector(".zvblog-list");
      var n = xml.getElementsByTagName("comment").length;
      box.querySelector(".zvblog-count").textContent = plain(countLabel(n));
      if (!box.zvOpen) return;
      var p = new XSLTProcessor();
      p.importStylesheet(parseXml(t[1]));
      list.textContent = "";
      list.appendChild(p.transformToFragment(xml, d));
      if (ratyInit) ratyInit(null, list);
    }).catch(function () { /* no server: the list stays empty */ });
  }

  function buildForm(box) {
    var c = readCookie();
    function field(name, label, type, required, value) {
      return '<div class="control-group"><label class="control-label">' + label + (required ? " *" : "") +
        '</label><div class="controls"><input type="' + type + '" name="' + name + '" value="' + attr(value || "") +
        '"></div></div>';
    }
    var postForm = '<form class="form-horizontal zvblog-post">' +
      field("name", S.name, "text", true, c.name) + field("email", S.email, "text", true, c.email) +
      field("url", S.website, "text", false, c.url) +
      '<div class="control-group"><label class="control-label">' + S.text + ' *</label><div class="controls">' +
      '<textarea name="text" rows="5" maxlength="' + maxLen + '"></textarea></div></div>' +
      '<input type="text" name="' + hiName + '" value="" style="display:none" tabindex="-1" autocomplete="off">';
    RATY_START
    postForm += '<div class="control-group"><label class="control-label">' + S.rating +
      '</label><div class="controls zvblog-raty"></div></div>';
    RATY_END
    CAPTCHA_START
    postForm += '<div class="control-group zvblog-cap"><label class="control-label">CAP_PROMPT</label>' +
      '<div class="controls"><noscript>NO_JS_ALERT</noscript></div></div>';
    CAPTCHA_END
    postForm += '<p class="zvblog-reqnote">' + S.reqNote + '</p><button type="submit" class="btn">' + S.send +
      '</button></form>';
    var holder = box.querySelector(".zvblog-form");
    holder.innerHTML = postForm;
    runScripts(holder);
    var form = holder.querySelector("form");
    var cap = holder.querySelector(".zvblog-cap .controls");
    if (cap) {
      var capId = "zvblogcap" + box.getAttribute("data-zvblog").replace(/[^A-Za-z0-9_-]/g, "");
      var fill = function () { if (w.scapchk) cap.innerHTML = w.scapchk("input-medium", capId, 0); };
      if (w.scapchk) fill(); else loadScript(root + "_scripts/captcha/capchk.js", fill);
      form.zvCapId = capId;
    }
    if (ratyInit) ratyInit(form, null);
    form.addEventListener("submit", function (ev) {
      ev.preventDefault();
      postComment(box, form);
    });
  }

  function check(form) {
    var errors = [], v = function (n) { return form.elements[n] ? String(form.elements[n].value).trim() : ""; };
    var url = v("url"), admin = /^(DEL|MOD)\d+$/.test(url);
    if (/^(DEL|MOD)/i.test(url) && !admin) errors.push(E.adminCmd);
    if (v("name") === "") errors.push(E.nameEmpty);
    else if (/[<>"\\]/.test(v("name"))) errors.push(E.badName);
    if (!admin && !/^[^\s@<>"]+@[^\s@<>"]+\.[^\s@<>"]+$/.test(v("email"))) errors.push(E.badEmail);
    if (!admin && url !== "" && !/^https?:\/\/[^\s<>"]+$/i.test(url)) errors.push(E.badUrl);
    var text = v("text");
    if (text === "" && url.indexOf("DEL") !== 0) errors.push(E.textEmpty);
    else if (text.length > maxLen) errors.push(E.tooLong);
    return { errors: errors, admin: admin };
  }

  function postComment(box, form) {
    POSTCOMMENT_PREVIEW
    var r = check(form);
    if (r.errors.length) {
      w.alert(plain(E.intro + "\n" + r.errors.join("\n")));
      return;
    }
    if (form.zvCapId && w.capchk && !w.capchk(form.zvCapId)) return;
    form.elements[hiName].value = hiValue;
    var data = new FormData(form);
    if (form.zvCapId) {
      var img = form.querySelector(".zv-captcha img"), m = img ? /\/(\d+)\.jpg/.exec(img.src) : null;
      data.append("cap_n", m ? m[1] : "");
      data.append("cap_code", form.elements[form.zvCapId + "-code"] ? form.elements[form.zvCapId + "-code"].value : "");
    }
    data.append("page", w.location.href);
    if (!r.admin) writeCookie({ name: form.elements.name.value, email: form.elements.email.value, url: form.elements.url.value });
    fetch(postUrl + encodeURIComponent(box.getAttribute("data-zvblog")), { method: "POST", body: data, credentials: "same-origin" })
      .then(function (res) { return res.json(); })
      .then(function (res) {
        if (!res || !res.ok) {
          w.alert(plain(res && res.error ? res.error : E.intro));
          return;
        }
        form.elements.text.value = "";
        box.querySelector(".zvblog-form").innerHTML = "";
        box.zvOpen = true;
        showList(box);
      })
      .catch(function () { w.alert(plain(E.intro)); });
  }

  function init(box) {
    if (box.zvBlogReady) return;
    box.zvBlogReady = true;
    var closed = box.getAttribute("data-zvblog-closed") === "1";
    // The link is named by its picture until the count of comments is known.
    box.innerHTML = '<div class="zvblog-links"><a href="#" class="zvblog-show"><img src="' + attr(root) +
      '_iserv/blog/blog-comments.svg" alt="' + attr(S.many.replace("%n", "").trim()) +
      '" style="height:1em"> <span class="zvblog-count"></span></a> ' +
      (closed ? '<span class="zvblog-closed">' + S.closed + '</span>'
        : '<a href="#" class="zvblog-add"><img src="' + attr(root) + '_iserv/blog/blog-addcomment.svg" alt="" style="height:1em"> ' +
          S.post + '</a>') + '</div><div class="zvblog-list"></div><div class="zvblog-form"></div>';
    box.querySelector(".zvblog-show").addEventListener("click", function (ev) {
      ev.preventDefault();
      box.zvOpen = !box.zvOpen;
      if (box.zvOpen) showList(box); else box.querySelector(".zvblog-list").textContent = "";
    });
    var add = box.querySelector(".zvblog-add");
    if (add) add.addEventListener("click", function (ev) {
      ev.preventDefault();
      buildForm(box);
    });
    showList(box);
  }

  RATY_START
  ratyInit = function (form, list) {
    var $ = w.jQuery;
    if (!$) return;
    var path = root + "_frame/raty/images/";
    var run = function () {
      if (!$.fn.raty) return;
      if (form) $(form).find(".zvblog-raty").raty({ scoreName: "rating", path: path });
      if (list) $(list).find(".zvblog-rating").each(function () {
        var s = parseInt(this.getAttribute("data-score"), 10) || 0;
        $(this).raty({ readOnly: true, score: s, path: path, noRatedMsg: "RATY_NORATEDMSG" });
      });
    };
    if ($.fn.raty) run(); else loadScript(root + "_frame/raty/jquery.raty.js", run);
  };
  RATY_END

  function start() {
    var boxes = d.querySelectorAll("[data-zvblog]");
    for (var i = 0; i < boxes.length; i++) init(boxes[i]);
  }
  if (d.readyState === "loading") d.addEventListener("DOMContentLoaded", start); else start();
  w.zvBlogInit = start;
  // The comment bar of a paragraph ("blg_" and its id), as the page's ready code asks for it.
  w.getCommentLink = function (paraid, closed) {
    var box = d.getElementById("blg_" + paraid);
    if (!box) return;
    box.setAttribute("data-zvblog", paraid);
    if (closed) box.setAttribute("data-zvblog-closed", "1");
    init(box);
  };
})(window, document);
