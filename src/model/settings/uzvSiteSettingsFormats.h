// Number, currency and picture-format settings the site object itself uses.
#pragma once

#include <QtCore/QString>

class TZvSite;

class TZvSiteSettingsFormats {
public:
  // site.general/decimalseparator; "<undef>" gives the locale's separator when it is "."
  // or ",", else ".".
  QString GetSiteDecimalSeparator() const;
  void SetSiteDecimalSeparator(const QString& value);
  // site.general/currencyformat, "before" or "after"; "<undef>" follows the site locale.
  QString GetSiteCurrencyFormat() const;
  void SetSiteCurrencyFormat(const QString& value);
  // site.general/currencystring; "<undef>" gives the locale's symbol with its spacing.
  QString GetSiteCurrencyString() const;
  void SetSiteCurrencyString(const QString& value);
  // site.general/currencydecimals; missing or negative gives the locale's digits.
  int GetSiteCurrencyDecimals() const;

  // site.general/usewebp (false while a PDF is exported).
  bool GetUseWebP() const;
  void SetUseWebP(bool value);

private:
  TZvSite& Site();
  const TZvSite& Site() const;
};
