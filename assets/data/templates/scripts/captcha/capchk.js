/* Captcha of the site's forms.
   scapchk(cls, id, flag) gives the markup that takes the place of a form's captcha
   placeholder: one of the pictures and an input of class cls for its code.
   capchk(id) is true when the code typed matches the picture shown; otherwise it tells the
   visitor and puts the focus back into the input.
   The script knows the MD5 of each picture's code only; it takes hex_md5 from
   _scripts/security/crypto.js, which the page includes with it. */
(function (w, d) {
  "use strict";
  var sensitive = CAP_SENSITIVITY;
  var codes = [CAP_ARRAY];
  var width = CAP_W, height = CAP_H;
  var picDir = "CAP_PICDIR";
  var relDir = "CAP_RELDIR";
  var badCode = "CAP_BADCODE";
  var picks = {};

  // The folder of this script: pictures are found from there.
  var base = (function () {
    if (d.currentScript && d.currentScript.src) return d.currentScript.src;
    var list = d.getElementsByTagName("script");
    for (var i = list.length - 1; i >= 0; i--)
      if (/capchk\.js/.test(list[i].src || "")) return list[i].src;
    return w.location.href;
  })();

  function pictureUrl(n) {
    var rel = relDir + picDir + "/" + n + ".jpg";
    try { return new URL(rel, base).href; } catch (e) { return rel; }
  }

  function attr(s) {
    return String(s).replace(/&/g, "&amp;").replace(/"/g, "&quot;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
  }

  w.scapchk = function (cls, id, flag) {
    var n = 1 + Math.floor(Math.random() * codes.length);
    picks[id] = n;
    return '<div id="' + attr(id) + '" class="zv-captcha">' +
      '<img src="' + attr(pictureUrl(n)) + '" width="' + width + '" height="' + height + '" alt="">' +
      '<br><input type="text" class="' + attr(cls) + '" id="' + attr(id) + '-code" name="' + attr(id) +
      '-code" autocomplete="off" autocapitalize="off" spellcheck="false"></div>';
  };

  w.capchk = function (id) {
    var input = d.getElementById(id + "-code");
    var code = input ? String(input.value).replace(/^\s+|\s+$/g, "") : "";
    var n = picks[id];
    var digest = typeof w.hex_md5 === "function" ? w.hex_md5(sensitive ? code : code.toLowerCase()) : "";
    if (n && code !== "" && digest === codes[n - 1]) return true;
    w.alert(badCode.replace(/<br\s*\/?>/gi, "\n"));
    if (input) {
      input.value = "";
      input.focus();
    }
    return false;
  };
})(window, document);
