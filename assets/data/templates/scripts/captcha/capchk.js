/* Captcha of the site's forms.
   scapchk(cls, id, flag) gives the markup that takes the place of a form's captcha
   placeholder: one of the pictures and an input of class cls for its code.
   capchk(id) is true when the code typed matches the picture shown; otherwise it tells the
   visitor and puts the focus back into the input.
   The script knows the MD5 of each picture's code only. */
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

  function hex8(n) {
    var s = "";
    for (var j = 0; j < 4; j++) s += ("0" + ((n >>> (j * 8)) & 255).toString(16)).slice(-2);
    return s;
  }

  // MD5 of the text's UTF-8 bytes, in lower-case hexadecimal.
  function md5(text) {
    var s = unescape(encodeURIComponent(text));
    var r = [7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21];
    var k = [], i;
    for (i = 0; i < 64; i++) k[i] = Math.floor(Math.abs(Math.sin(i + 1)) * 4294967296) | 0;
    var n = s.length, blocks = ((n + 8) >> 6) + 1, x = [];
    for (i = 0; i < blocks * 16; i++) x[i] = 0;
    for (i = 0; i < n; i++) x[i >> 2] |= s.charCodeAt(i) << ((i % 4) * 8);
    x[n >> 2] |= 0x80 << ((n % 4) * 8);
    x[blocks * 16 - 2] = n * 8;
    var h = [0x67452301, 0xefcdab89 | 0, 0x98badcfe | 0, 0x10325476];
    for (var b = 0; b < x.length; b += 16) {
      var a0 = h[0], b0 = h[1], c0 = h[2], d0 = h[3];
      for (i = 0; i < 64; i++) {
        var f, g;
        if (i < 16) { f = (b0 & c0) | (~b0 & d0); g = i; }
        else if (i < 32) { f = (d0 & b0) | (~d0 & c0); g = (5 * i + 1) % 16; }
        else if (i < 48) { f = b0 ^ c0 ^ d0; g = (3 * i + 5) % 16; }
        else { f = c0 ^ (b0 | ~d0); g = (7 * i) % 16; }
        var t = d0;
        d0 = c0;
        c0 = b0;
        var sum = (a0 + f + k[i] + x[b + g]) | 0, sh = r[(i >> 4) * 4 + (i % 4)];
        b0 = (b0 + ((sum << sh) | (sum >>> (32 - sh)))) | 0;
        a0 = t;
      }
      h[0] = (h[0] + a0) | 0; h[1] = (h[1] + b0) | 0; h[2] = (h[2] + c0) | 0; h[3] = (h[3] + d0) | 0;
    }
    return hex8(h[0]) + hex8(h[1]) + hex8(h[2]) + hex8(h[3]);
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
    if (n && code !== "" && md5(sensitive ? code : code.toLowerCase()) === codes[n - 1]) return true;
    w.alert(badCode.replace(/<br\s*\/?>/gi, "\n"));
    if (input) {
      input.value = "";
      input.focus();
    }
    return false;
  };
})(window, document);
