/* Digests for the shop, blog and form scripts of generated pages.
   hex_md5(text) (also md5(text)): the MD5 of the text's UTF-8 bytes in lower-case hexadecimal,
   the same value as the program's MD5Hex of that text. */
(function (w) {
  "use strict";
  function hex8(n) {
    var s = "";
    for (var j = 0; j < 4; j++) s += ("0" + ((n >>> (j * 8)) & 255).toString(16)).slice(-2);
    return s;
  }
  function md5(text) {
    var s = unescape(encodeURIComponent(String(text)));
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
  w.hex_md5 = md5;
  if (typeof w.md5 !== "function") w.md5 = md5;
})(window);
