// The shop's browser scripts filled as the program fills them, for a small fixture shop, and
// run in a bare script context (no page): the cart, prices, delivery rates, coupons, search.
"use strict";
const fs = require("fs");
const path = require("path");
const vm = require("vm");
const crypto = require("crypto");

const root = path.resolve(__dirname, "../../..");
const templates = path.join(root, "assets/data/templates/shopcart");
const salt = "aB3xY9";
const md5 = (s) => crypto.createHash("md5").update(s, "utf8").digest("hex");
const CRLF = "\r\n";

// Rows in the layout the program writes them.
const rows = {
  "%SC_PRODUCTS%": [
    `['P00001',"REF-1","Blue \\"mug\\"","mug.html","12.50","15.00","TVA","0.4","/","US","1","-1","1","-1",STS_OK,"_media/mug.jpg","","",[], []],`,
    `['P00002',"REF-2","Shirt","shirt.html","20.00","","TVA","0.2","1.5","","1","3","1","5",STS_LTD,"","Name to print^","",[[5,18.00],[10,16.00]], []],`,
    `['P00003',"REF-3","Manual","","8","","","0","/","","1","1","1","-1",STS_OK,"","","manual.pdf",[], []]`,
  ].join(""),
  "%SC_SUBPRODUCTS%": `['P00002', [["Size", [['s',"S",0,0,[],""],['l',"L",2.5,0.1,[],""]]]],[['s',"REF-2S","",-1,-1,4,[], ""],['l',"REF-2L","",-1,-1,0,[], ""]]]`,
  "%SC_REBATES%": ` [ "${md5(salt + "PROMO10")}","Ten off","","percent",0.1,20,"",""],` + CRLF +
                  ` [ "${md5(salt + "SHIPFREE")}","Free shipping","","shipping",1,0,"",""],` + CRLF +
                  ` [ "${md5(salt + "OLD")}","Old","","fixed",5,0,"20000101","20000201"],` + CRLF +
                  ` [ "${md5(salt + "TWOFOR1")}","One shirt free","REF-2*","qte",1,2,"",""]`,
  "%SC_STOCK_STATES%": [
    `[ STS_OK, "stock.ok.svg", "In stock", false ],`, `[ STS_LTD, "stock.ltd.svg", "Limited quantity", false ],`,
    `[ STS_OUT_1, "stock.out1.svg", "Available within 7 days", false ],`, `[ STS_OUT_2, "stock.out2.svg", "Available in 7 to 15 days", false ],`,
    `[ STS_OUT_3, "stock.out3.svg", "Available in 15 days or more", false ],`, `[ STS_OUT_4, "stock.out4.svg",  "Available, delay unknown", false ],`,
    `[ STS_OUT_DEF, "stock.outdef.svg", "Out of stock", false ]`].join(CRLF),
  "%SC_COUNTRIES%": `["France","FR"],["Germany","DE"],["United States","US","State",[["California","CA"],["New York","NY"]]]`,
  "%SC_TAXES%": `['TVA',"FR,BE:20/DE:19","VAT {RATE}%","rate",true]`,
  "%SC_DELMODES%": `[ 'DM001',"Parcel","order", [` + CRLF +
                   `["FR,BE","100:0/50:4.5/0:9.9","","","TVA","Two days","icon.dm.truck.svg"],` + CRLF +
                   `["DE","","(10:2?1)0:5","","","","icon.dm.truck.svg"]` + CRLF + `],false],` + CRLF +
                   `[ 'DM002',"Relay","order", [` + CRLF + `["FR","","","0:3.9","","","icon.dm.box.svg"]` + CRLF + `],true,[],"WID_MONDIALRELAY:QXMPLZ  "]` + CRLF,
  "%SC_PAYMODES%": `[ 'p0000', "Cash on delivery", "FR:2/*:0", "", "PW_CASH", "", "icon.pm.cash.svg", "Pay the driver", "" ],` + CRLF +
                   `[ 'p0002', "Cheque", "DE", "", "PW_CHECK", "", "", "", "" ]`,
  "%CO_STEPS%": [
    `[ CO_STEPID_SHOPCART, "Your cart", "Check your cart", "" ],`, `[ CO_STEPID_CUSTINFO, "You", "Who are you", "", "" ],`,
    `[ CO_STEPID_DELMODE, "Delivery", "How", "" ],`, `[ CO_STEPID_PAYMODE, "Payment", "Pay", "" ],`,
    `[ CO_STEPID_VALIDATE, "Confirmation", "Check", "" ]`].join(CRLF) + CRLF,
  "%CI_FIELDS%": [
    `[ "email", "E-mail:", "email", CIF_TYPE_LOGIN, true, true, true, 'null', "Please fill", 47, "", "", false ]`,
    `[ "title", "Title:", "title", CIF_TYPE_RADIOBTN, true, false, false, '', "Mr|Mrs", CIF_RADIOBTN_INLINE, "Mr", "", false ]`,
    `[ "firstname", "First name:", "firstname", CIF_TYPE_EDIT, true, true, false, '', "Please fill", 47, "", "", false ]`,
    `[ "lastname", "Last name:", "lastname", CIF_TYPE_EDIT, true, true, false, '', "Please fill", 47, "", "", false ]`,
    `[ "country", "Country:", "country", CIF_TYPE_COUNTRY, true, true, false, '', "Please fill", 47, "", "", false ]`,
    `[ "state", "", "state", CIF_TYPE_COUNTRY_STATE, true, true, false, '', "Please fill", 47, "", "", false ]`,
    `[ "qty", "How many:", "qty", CIF_TYPE_EDIT, false, false, false, '/^[+-]?\\d+(\\.\\d+)?(e[-+]?\\d+)?$/', "A number", '47;0;2000', "", "", false ]`,
    `[ "notes", "Your message", "notes", CIF_TYPE_MEMO, false, false, false, '', "Please fill", '47;0;2000;4', "", "", false ]`].join("," + CRLF),
  "%SE_PRODUCTS%": CRLF + `['P00001',"A sturdy cup for tea","Kitchen","blue ceramic mug",1],` + CRLF +
                   `['P00002',"Cotton shirt","Clothes","cotton shirt size",1],` + CRLF + `['P00003',null,null,null,-1]`,
  "%SE_CATALOGS%": `"Kitchen","Clothes"`,
};
// Bare values that are not flags.
const bare = {
  "%PUID_LEN%": "6", "%SC_LOCAL_CURRDEC%": "2", "%SC_SHOP_UTC_OFFSET%": "1", "%SC_LOCAL_WEIGHTDEC%": "2", "%SC_MAXQTE%": "0",
  "%SC_CPN_MAXL%": "20", "%SC_ADDITEM_NOTIFY%": "0", "%SC_ADDITEM_DISPLAY%": "0", "%SC_ALERT_TIMEOUT%": "3000",
  "%CIF_DEFAULT_FIELD_SIZE%": "47", "%VO_VALIDATE_METHOD%": "0", "%SE_SEARCHCAT_ALL%": "0", "%SE_SORT_NONE%": "1",
  "%SE_SORT_PRICE_DOWN%": "2", "%SE_SORT_PRICE_UP%": "3", "%SE_MAX_RESULT%": "50", "%SE_SORTCOMPARE%": "3",
  "%SC_REBATES_ENABLED%": "true", "%SC_REB_COUPONS_ENABLED%": "true", "%SC_REB_GLOBAL_ENABLED%": "true",
  "%SC_DELMODE_ENABLED%": "true", "%SC_PAYMODE_ENABLED%": "true", "%SC_DISPLAYSTOCKAVAIL%": "true", "%SC_RTSTOCK_LIMITED%": "true",
  "%SE_USE_CART%": "1", "%SE_SEARCHCAT%": "1", "%SE_SORT%": "1", "%MIN_PRICE%": "1", "%MAX_PRICE%": "1",
};
const strings = {
  "%SC_REB_COUPONS_SALT%": salt, "%SC_STORAGE_UID%": "cdef", "%SC_SHOP_COUNTRY%": "FR", "%SC_LOCAL_CURRFORMAT%": "{P} \u20ac",
  "%SC_LOCAL_WEIGHTFORMAT%": "{W} kg", "%SC_LOCAL_DECIMALSEP%": ",", "%SC_LANG%": "en", "%STS_LTD_MIN%": "5",
  "%MIN_WORD_LEN%": "2", "%URL_O2MSCRIPT%": "_iserv/zvsc/o2m.php", "%VO_CTR%": "0123abcd", "%CO_STEPPER_COLOR%": "#0a0",
  "%CO_STEPPER_COLOR_INACTIVE%": "#ccc", "%STR_ERR_MAXQTE%": "Cart full", "%STR_SC_EMPTY%": "Your cart is empty",
};

// A template filled: listed values, quoted placeholders empty or as listed, bare ones "false".
function fill(name, extra) {
  let text = fs.readFileSync(path.join(templates, name + ".js"), "utf8");
  const values = Object.assign({}, rows, bare, strings, extra || {});
  text = text.replace(/#PREVIEW_ALERT_START#/, "").replace(/#PREVIEW_ALERT_END#/, "");
  return text.replace(/%[A-Z0-9_]+%/g, (p) => (p in values ? values[p] : (/[A-Z]/.test(p) ? "\u0000" + p : p)))
    .replace(/(["'])\u0000%[A-Z0-9_]+%/g, "$1").replace(/\u0000%[A-Z0-9_]+%/g, "false");
}

// Sorted so that the shared helpers load first, as the pages include them.
const order = ["zvsc.common", "zvsc.checkout", "zvsc.custform", "zvsc.data", "zvsc.realtime", "zvsc.delmode", "zvsc.paymode",
               "zvsc.paywith", "zvsc.shopcart", "zvsc.validate", "zvsc.search2", "shop"];

// A script context with a session storage and the page's MD5 helper; the shop's scripts run in it.
function shopContext(extra) {
  const store = new Map();
  const ctx = {
    console, URLSearchParams, setTimeout,
    sessionStorage: { getItem: (k) => (store.has(k) ? store.get(k) : null), setItem: (k, v) => store.set(k, String(v)), removeItem: (k) => store.delete(k) },
    location: { search: "", hash: "", href: "" },
    alert: () => {}, confirm: () => true,
  };
  ctx.window = ctx;
  vm.createContext(ctx);
  vm.runInContext(fs.readFileSync(path.join(root, "assets/data/templates/scripts/security/crypto.js"), "utf8"), ctx);
  for (const name of order) vm.runInContext(fill(name, extra), ctx, { filename: name + ".js" });
  ctx.store = store;
  return ctx;
}

module.exports = { fill, order, shopContext, templates, md5, salt };
