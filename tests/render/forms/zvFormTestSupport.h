// The form tests' site: the object tests' site with a paragraph carrying a form, fields
// written child by child, and the form rendered in a pass.
#pragma once

#include "../objects/zvObjectTestSupport.h"

#include <initializer_list>
#include <utility>

#include "uzvFormContext.h"
#include "uzvFormObject.h"

namespace zvtest {

class FormTest : public ObjectTest {
protected:
  void SetUp() override {
    ObjectTest::SetUp();
    SetFormParts(nullptr);
    FSite->SetUseISForm2mail(true);
    FSite->SetUseISForm2mailForTopics(true);
    FSite->SetUseISFormFiles(true);
  }
  void TearDown() override {
    SetFormParts(nullptr);
    ObjectTest::TearDown();
  }
  // A paragraph with a used, empty form.
  TXMLTag* FormPara(const QString& topicUid = QStringLiteral("Parags01")) {
    TXMLTag* bv = NewPara(topicUid);
    bv->SetAttr(QStringLiteral("uid"), QStringLiteral("U%1").arg(FCount));
    bv->FindTag(QStringLiteral("form"), true)->SetAttr(QStringLiteral("used"), QStringLiteral("yes"));
    return bv;
  }
  // Appends a field with the given children (dotted paths).
  TXMLTag* AddField(TXMLTag* bv, std::initializer_list<std::pair<const char*, const char*>> values) {
    TXMLTag* f = bv->FindTag(QStringLiteral("form.formfields"), true)->AddChild(QStringLiteral("formfield"));
    for (const auto& [path, value] : values) f->WriteString(QString::fromUtf8(path), QString::fromUtf8(value));
    return f;
  }
  QString Form(TXMLTag* bv, const QString& topicUid = QStringLiteral("Parags01")) {
    return BrickVal_GenerateForm(*Topic(topicUid), bv);
  }
};

} // namespace zvtest
