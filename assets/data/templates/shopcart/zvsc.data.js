/* Shop of the generated site: the store's data for the browser (filled by the program).
   Product row: id, reference, name, page, price, struck-through price, taxes, weight, extra
   shipping cost ("/" none), excluded countries, 1, maximum quantity, 1, stock quantity (-1 not
   managed), stock state, picture, customer message ("prompt^default"), download file,
   quantity prices [[qty,price],...], []. The browser's prices are a display: the order service
   prices every order again. */
var STS_OK = 1, STS_LTD = 2, STS_OUT_1 = 3, STS_OUT_2 = 4, STS_OUT_3 = 5, STS_OUT_4 = 6, STS_OUT_DEF = 7;
var zvsc_org = { name: "%PM_ORG_NAME%", contact: "%PM_ORG_CONTACT%", address: "%PM_ORG_ADDRESS%", website: "%PM_ORG_WEBSITE%" };
var zvsc_coupons = [
%SC_REBATES%
];
var zvsc_stockstates = [
%SC_STOCK_STATES%
];
var zvsc_ltdmin = parseFloat("%STS_LTD_MIN%") || 0;
var zvsc_countries = [
%SC_COUNTRIES%
];
var zvsc_taxes = [
%SC_TAXES%
];
var zvsc_delmodes = [
%SC_DELMODES%
];
var zvsc_paymodes = [
%SC_PAYMODES%
];
var zvsc_products = [
%SC_PRODUCTS%
];
var zvsc_subproducts = [
%SC_SUBPRODUCTS%
];
