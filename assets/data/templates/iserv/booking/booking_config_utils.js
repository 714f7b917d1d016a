// The booking configuration in two parts: the members common to every language
// (configJSON) and the texts of one language (varLANG), which the editor stores apart.
(function (global) {
  "use strict";
  // Members that hold texts of a language.
  const LANGUAGE_KEYS = ["name", "description"];

  function isObject(v) {
    return v !== null && typeof v === "object" && !Array.isArray(v);
  }
  // The common configuration with the language's texts laid over it (objects member by
  // member); neither argument is changed.
  function mergeBookingConfig(common, i18n) {
    const out = isObject(common) ? JSON.parse(JSON.stringify(common)) : {};
    if (!isObject(i18n)) return out;
    Object.keys(i18n).forEach(function (k) {
      out[k] = isObject(out[k]) && isObject(i18n[k]) ? mergeBookingConfig(out[k], i18n[k]) : JSON.parse(JSON.stringify(i18n[k]));
    });
    return out;
  }
  // {common, i18n}: the configuration without its texts, and the texts.
  function splitBookingConfig(config) {
    const common = isObject(config) ? JSON.parse(JSON.stringify(config)) : {};
    const i18n = {};
    LANGUAGE_KEYS.forEach(function (k) {
      if (k in common) {
        i18n[k] = common[k];
        delete common[k];
      }
    });
    return { common: common, i18n: i18n };
  }

  global.mergeBookingConfig = mergeBookingConfig;
  global.splitBookingConfig = splitBookingConfig;
})(typeof window !== "undefined" ? window : globalThis);
