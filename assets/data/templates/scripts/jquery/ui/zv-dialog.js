/* Dialog boxes of generated pages (cookie settings, subscription pop-up).
   The boxes are <dialog class="zvdlg"> elements with a title bar (.zvdlg-t and its close
   button .zvdlg-x), a content part (.zvdlg-c) and a button row (.zvdlg-b).
   zvDlgOpen(box) shows one as a modal box, zvDlgClose(box) hides it; box is the element or
   its id. Browsers without the dialog element get the same look from the "open" attribute. */
(function (w, d) {
  "use strict";
  function box(x) {
    if (typeof x === "string") return d.getElementById(x);
    if (x && x.jquery) return x[0] || null;
    return x || null;
  }
  w.zvDlgOpen = function (x) {
    var e = box(x);
    if (!e) return false;
    if (e.open) return true;
    if (typeof e.showModal === "function") {
      try {
        e.showModal();
        return true;
      } catch (err) {
        /* not connected to the document, or shown already: fall through */
      }
    }
    e.setAttribute("open", "");
    e.classList.add("zvdlg-open");
    return true;
  };
  w.zvDlgClose = function (x) {
    var e = box(x);
    if (!e) return false;
    if (typeof e.close === "function" && e.open) e.close();
    e.removeAttribute("open");
    e.classList.remove("zvdlg-open");
    return true;
  };
})(window, document);
