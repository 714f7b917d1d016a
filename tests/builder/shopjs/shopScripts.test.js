// The shop's browser scripts, filled for a fixture shop, checked without a page.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const path = require("path");
const vm = require("vm");
const { fill, order, shopContext, templates } = require("./shopFixture.js");
// Values of the script context, comparable with this one's.
const own = (v) => JSON.parse(JSON.stringify(v));

test("every template is one script once filled", () => {
  const names = fs.readdirSync(templates).filter((f) => /^(shop|zvsc\.[a-z0-9]+)\.js$/.test(f)).map((f) => f.slice(0, -3));
  assert.deepStrictEqual(names.sort(), order.slice().sort());
  for (const name of names) assert.doesNotThrow(() => new vm.Script(fill(name), { filename: name }), name);
});

test("delivery rate tables by amount, weight and quantity", () => {
  const z = shopContext().zvsc;
  const cases = [
    ["100:0/50:4.5/0:9.9", 30, 9.9], ["100:0/50:4.5/0:9.9", 50, 9.9], ["100:0/50:4.5/0:9.9", 60, 4.5], ["100:0/50:4.5/0:9.9", 150, 0],
    ["0:5", 0, 5], ["(10:2?1)0:5", 12, 9], ["(10:2?1)0:5", 10, 5], ["(10:2?1)0:5", 0.5, null], ["(10)0:5", 11, null],
    ["(10?2)5:1/0:3", 1, null], ["(10?2)5:1/0:3", 6, 1], ["", 3, null], ["(10:2?1)5", 12, 9], ["7", 0, 7],
  ];
  for (const [column, measure, want] of cases) assert.strictEqual(z.ratePrice(column, measure), want, column + " @ " + measure);
});

test("the cart text keeps lines that the page's counter adds up", () => {
  const ctx = shopContext();
  const z = ctx.zvsc;
  assert.ok(z.addToCart("P00001", "", 2, ""));
  assert.ok(z.addToCart("P00002", "s", 1, "Ann (=) 'x'"));
  assert.ok(z.addToCart("P00001", "", 1, ""));
  const text = ctx.sessionStorage.getItem("cdef-cart");
  // The frame's counter: each line ends with "=" + quantity + ")".
  let b = 0, c = 0;
  do { c = text.indexOf(")", c); if (c > 0) { let e = c - 1; while (e >= 0 && text[e] !== "=") e--; b += parseInt(text.substring(e + 1, c)); c++; } } while (c > 0);
  assert.strictEqual(b, 4);
  const lines = z.getCart();
  assert.deepStrictEqual(own(lines.map((l) => [l.pid, l.sub, l.qty, l.msg])), [["P00001", "", 3, ""], ["P00002", "s", 1, "Ann (=) 'x'"]]);
  // Limits: the product's maximum (3), its stock (sub-product "l" has none), unknown products.
  assert.ok(!z.addToCart("P00002", "s", 3, ""));
  assert.ok(!z.addToCart("P00002", "l", 1, ""));
  assert.ok(!z.addToCart("NOPE", "", 1, ""));
  z.setCart([]);
  assert.strictEqual(ctx.sessionStorage.getItem("cdef-cart"), null);
});

test("order prices: variants, quantity prices, coupons, taxes, delivery, payment charge", () => {
  const z = shopContext().zvsc;
  z.addToCart("P00001", "", 2, "");
  z.addToCart("P00002", "l", 0, "");
  const lines = [{ pid: "P00001", sub: "", qty: 2, price: NaN }, { pid: "P00002", sub: "l", qty: 5, price: NaN }];
  // 2 x 12.50 + 5 x (18.00 quantity price + 2.50 for L)
  let r = z.priceOrder({ lines, country: "FR" });
  assert.strictEqual(r.subtotal, 127.5);
  assert.strictEqual(r.lines[1].name, "Shirt (Size: L)");
  assert.strictEqual(r.lines[1].ref, "REF-2L");
  // A coupon code in any letter case, 10 % from 20 on; an expired one gives nothing.
  r = z.priceOrder({ lines, country: "FR", coupon: "promo10" });
  assert.strictEqual(r.discount, 12.75);
  assert.strictEqual(z.priceOrder({ lines, country: "FR", coupon: "OLD" }).discount, 0);
  assert.strictEqual(z.priceOrder({ lines: lines.slice(0, 1), country: "FR", coupon: "PROMO10" }).coupon.code, "PROMO10");
  // A coupon for some references: the cheapest of them free from two of them on.
  assert.strictEqual(z.priceOrder({ lines, country: "FR", coupon: "twofor1" }).discount, 20.5);
  assert.strictEqual(z.priceOrder({ lines: lines.slice(0, 1), country: "FR", coupon: "twofor1" }).coupon, null);
  // Delivery to France by the amount before the coupon: over 100 it is free; the shirt's extra
  // cost 1.5 x 5 stays.
  r = z.priceOrder({ lines, country: "FR", coupon: "PROMO10", delivery: "DM001", payment: "p0000" });
  assert.strictEqual(r.shipping, 7.5);
  assert.strictEqual(r.payExtra, 2);
  // Taxes added to the prices (VAT 20 % in France): on the goods after the discount, and on
  // the shipping of a zone that names the tax.
  assert.strictEqual(r.tax, 22.95 + 1.5);
  assert.strictEqual(r.total, 148.7);
  // Germany: delivery by weight (0.8 + 5 x 0.3 = 2.3 kg), 19 %; a product not sent to the US.
  r = z.priceOrder({ lines, country: "DE", delivery: "DM001" });
  assert.strictEqual(r.shipping, 5 + 7.5);
  assert.ok(Math.abs(r.weight - 2.3) < 1e-9);
  assert.deepStrictEqual(own(Object.keys(r.taxes)), ["TVA"]);
  assert.strictEqual(r.taxes.TVA.name, "VAT 19%");
  assert.ok(z.priceOrder({ lines, country: "US" }).errors.length > 0);
  // A free-shipping coupon does not apply to a mode without rebates.
  const modes = z.deliveryModes({ country: "FR", amount: 10, weight: 1, qty: 2 });
  assert.deepStrictEqual(own(modes.map((m) => [m.id, m.price])), [["DM001", 9.9], ["DM002", 3.9]]);
  assert.strictEqual(z.priceOrder({ lines: lines.slice(0, 1), country: "FR", coupon: "shipfree", delivery: "DM001" }).shipping, 0);
  assert.strictEqual(z.priceOrder({ lines: lines.slice(0, 1), country: "FR", coupon: "shipfree", delivery: "DM002" }).shipping, 3.9);
  // Payment modes by country.
  assert.strictEqual(z.paymentMode("p0002", "FR"), null);
  assert.strictEqual(z.paymentMode("p0000", "DE").extra, 0);
  // Prices shown in the shop's currency form.
  assert.strictEqual(z.price(1234.5), "1234,50 \u20ac");
});

test("stock states from the data and from the server's stock copy", () => {
  const ctx = shopContext();
  const z = ctx.zvsc;
  assert.strictEqual(z.stockState("P00001", "")[1], "stock.ok.svg");
  assert.strictEqual(z.stockState("P00002", "s")[1], "stock.ltd.svg");
  assert.strictEqual(z.stockState("P00002", "l")[1], "stock.outdef.svg");
  assert.ok(!z.canOrder("P00002", "l"));
  ctx.zvsc_rtstock = { "P00002:l": 9, "P00001": 0 };
  assert.strictEqual(z.stockState("P00002", "l")[1], "stock.ok.svg");
  assert.ok(z.canOrder("P00002", "l"));
  assert.ok(!z.canOrder("P00001", ""));
});

test("the editor's data change of a product", () => {
  const ctx = shopContext();
  ctx.document = { querySelectorAll: () => [] };
  const z = ctx.zvsc;
  assert.ok(ctx.dosc("cd", "P00001", "9.90", "", "REF-9", "3", 6));
  assert.strictEqual(z.lineRef("P00001", ""), "REF-9");
  assert.strictEqual(z.unitPrice("P00001", "", 1), 9.9);
  assert.strictEqual(z.stockQty("P00001", ""), 3);
  assert.strictEqual(z.product("P00001")[14], ctx.STS_OUT_DEF);
  // A download file sends "-1": the stock stays as it was.
  assert.ok(ctx.dosc("cd", "P00001", "5", "", "REF-9", "-1"));
  assert.strictEqual(z.stockQty("P00001", ""), 3);
  assert.ok(!ctx.dosc("cd", "nope", "1", "", "", "1", 2));
});

test("catalogue search: words, filters and price sort", () => {
  const z = shopContext().zvsc;
  const ids = (q) => z.searchProducts(Object.assign({ req: "", min: "", max: "", cat: "", sort: 1 }, q)).map((x) => x.pid).join(",").split(",").filter((x) => x);
  assert.deepStrictEqual(ids({ req: "Mug" }), ["P00001"]);
  assert.deepStrictEqual(ids({ req: "cotton tea" }), ["P00001", "P00002"]);
  assert.deepStrictEqual(ids({ req: "", sort: 2 }), ["P00002", "P00001"]);
  assert.deepStrictEqual(ids({ req: "", min: "15" }), ["P00002"]);
  assert.deepStrictEqual(ids({ req: "", cat: "Kitchen" }), ["P00001"]);
  assert.deepStrictEqual(ids({ req: "manual" }), []);
});

test("the order's fields for the order service and its answer", () => {
  const ctx = shopContext();
  const z = ctx.zvsc;
  z.addToCart("P00001", "", 2, "");
  z.saveJson("customer", { email: "a@example.com", email_confirm: "a@example.com", firstname: "Ann", country: "FR" });
  z.saveJson("order", { country: "FR", coupon: "PROMO10", delivery: "DM001", payment: "p0000" });
  const f = z.orderFields();
  assert.strictEqual(f.email, "a@example.com");
  assert.ok(!("email_confirm" in f));
  assert.deepStrictEqual(JSON.parse(f.items), [{ pid: "P00001", sub: "", qty: 2, price: 12.5, msg: "" }]);
  assert.strictEqual(f.coupon, "PROMO10");
  assert.strictEqual(f.delivery, "DM001");
  assert.strictEqual(f.payment, "p0000");
  assert.strictEqual(f.ctr, "0123abcd");
  // The same order as one document: no prices in it.
  assert.strictEqual(f.vo_ctr, "0123abcd");
  const doc = JSON.parse(f.order);
  assert.deepStrictEqual(doc.lines, [{ pid: "P00001", sub: "", qty: 2, message: "" }]);
  assert.strictEqual(doc.customer.email, "a@example.com");
  assert.strictEqual(doc.customer.country, "FR");
  assert.deepStrictEqual(doc.customer.fields, {});
  assert.strictEqual(doc.shipto, null);
  assert.strictEqual(doc.coupon, "PROMO10");
  assert.strictEqual(doc.delivery, "DM001");
  assert.strictEqual(doc.payment.id, "p0000");
  assert.deepStrictEqual(JSON.parse(JSON.stringify(z.readAnswer('{"ok":true,"id":"20261213-101500-ab12","total":42.5}'))), { id: "20261213-101500-ab12", total: 42.5, currency: "" });
  assert.strictEqual(z.readAnswer("<html>"), null);
  assert.strictEqual(z.readAnswer('{"ok":false,"error":"stock","message":"Out of stock"}').error, "Out of stock");
});
